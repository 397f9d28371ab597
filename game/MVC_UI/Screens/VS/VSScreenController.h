#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/GamePlay/GameFlowProvider/IGameFlowProvider.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Base/BaseUIController.h"
#include "game/MVC_UI/Screens/VS/VSModel.h"
#include "game/MVC_UI/Screens/VS/VSView.h"
#include "game/Player/ProfileAvatarsDatabase.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::VS {

// The search for an opponent: each showing starts one search and prepares the
// game screen meanwhile; once the match exists the find animation plays, then
// the match is counted, its sheep are taken from the flock (once) and the game
// screen opens. Cancel, or a flock too small for the board, abandons the match
// and returns to the pre-game screen with nothing charged. Main thread only.
class VSScreenController : public BaseUIController<VSModel, VSView> {
public:
    static constexpr const char* SOURCE = "VS_Screen";

    VSScreenController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                       std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                       std::shared_ptr<Services::User::IUserService> userService,
                       std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                       std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                       std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                       std::shared_ptr<GamePlay::MatchService> matchService,
                       std::shared_ptr<const Player::ProfileAvatarsDatabase> avatars = nullptr);
    ~VSScreenController() override;

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Show(const std::string& source) override;
    // Stops listening to the match and drops a game start still waiting for the animation.
    void Hide() override;
    void Dispose() override;

protected:
    Engine::Tasks::Task<std::shared_ptr<VSModel>> CreateModelAsync() override;
    Engine::Tasks::Task<VSView*> CreateViewAsync() override;

private:
    Engine::Tasks::Task<void> PrepareGame();
    void GameEventReceived(const GamePlay::GameFlow::GameEventPtr& gameEvent);
    Engine::Tasks::Task<void> FindOpponent(std::uint64_t search);
    void StartGame();
    void Cancel();
    void ShowPlayerAvatar();
    // Back to the pre-game screen with the match stopped, as a cancel does.
    void AbandonMatch();
    void TellNotEnoughSheep(int needed);
    void StopListening();

    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::shared_ptr<GamePlay::MatchService> _matchService;
    // The player's own picture on the screen comes through it, as on the menu header and the top bar.
    std::shared_ptr<const Player::ProfileAvatarsDatabase> _avatars;

    // The provider listened to: the match service may switch providers between showings.
    std::shared_ptr<GamePlay::GameFlow::IGameFlowProvider> _listenedProvider;
    GamePlay::GameFlow::GameEventBus::Subscription _eventsSubscription;
    // The running search's number; a hide or a cancel moves it on, so a start
    // still waiting for the animation sees it is no longer wanted.
    std::uint64_t _search = 0;
    // Per search: the match start was handled (the sheep are charged at most once).
    bool _matchStartHandled = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Engine::Reactive::Event<>::Subscription _cancelHook;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::VS
