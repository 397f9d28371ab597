#pragma once

#include <memory>
#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Components/AnimatorWait.h"
#include "game/MVC_UI/Screens/VS/VSModel.h"
#include "game/Player/IPlayerGameData.h"

namespace QuorvexGames::Ramfold::MVC::Screens::VS {

// The search for an opponent (content/ui/VSView.json): a searching loop until
// the opponent is found, then the find animation on the base layer of the
// screen's animator, which starts over from searching on every showing.
class VSView : public BaseUIView<VSModel> {
public:
    static constexpr const char* FIND_OPPONENT_TRIGGER = "onFindOpponent";
    static constexpr const char* SEARCHING_STATE = "Searching";

    void UpdateView(const VSModel& model) override { (void)model; }
    void Initialize() override;
    void Dispose() override;

    // The opponent's picture and name; a missing picture keeps the template's.
    void SetUsersData(const std::shared_ptr<Player::IPlayerGameData>& opponent);
    // The player's own picture by image key; an empty key keeps the template's.
    void SetPlayerAvatar(const std::string& imageKey);
    // Ends once the find animation has played through, or at once without an animator.
    Engine::Tasks::Task<void> StartFindAnimation();

    Engine::Reactive::Event<> CancelClicked;
    // Raised when the match starts from this screen.
    Engine::Reactive::Event<> OnGoToGame;

    Engine::UI::Button* CancelButton() const { return _cancelButton; }
    Engine::UI::AnimatorComponent* ViewAnimator() const { return _viewAnimator; }
    Engine::UI::Image* OpponentIcon() const { return _opponentIcon; }
    Engine::UI::Image* PlayerIcon() const { return _playerIcon; }
    Engine::UI::Text* OpponentName() const { return _opponentName; }

protected:
    void OnAwake() override;

private:
    void RestartSearching();

    Engine::UI::Button* _cancelButton = nullptr;
    Engine::UI::AnimatorComponent* _viewAnimator = nullptr;
    Engine::UI::Image* _opponentIcon = nullptr;
    Engine::UI::Image* _playerIcon = nullptr;
    Engine::UI::Text* _opponentName = nullptr;
    std::unique_ptr<Components::AnimatorWait> _animatorWait;
    Engine::Reactive::Event<>::Subscription _cancelHook;
    Engine::Reactive::Event<>::Subscription _shownHook;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::VS
