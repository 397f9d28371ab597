/*
 * Declares the game-over popup's view, which reads a GameOverModel and reports clicks through one
 * event without acting on them itself. A subscriber to ButtonClicked decides what each ButtonType
 * leads to. The getters hand out the raw parts that OnAwake found, so they return null or empty
 * lists until it has run. The rows in RewardItems belong to one of the two template arrays and are
 * reused by each redraw.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/GameOver/GameOverModel.h"
#include "game/Services/Rewards/Animations/RewardItem.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// content/ui/GameOverView.json: the result of a match, its reward rows and stars,
// and the buttons that lead back to the menu. The close, collect and OK buttons
// all collect. The two ad offers stay as the template leaves them (hidden while
// the game has no rewarded ads).
class GameOverView : public BaseUIView<GameOverModel> {
public:
    // Names the action and not the button, so several buttons can share one value.
    enum class ButtonType { Collect = 0, AdCoin = 1, AdSheep = 2 };

    // Reward rows each list can hold: the template carries them ready-made.
    static constexpr std::size_t REWARD_ROWS = 4;

    // Raised from the click handlers that Initialize installs, so nothing is raised before that
    // call or after Dispose.
    Engine::Reactive::Event<ButtonType> ButtonClicked;

    // Must follow OnAwake, as it hooks only the buttons already bound.
    void Initialize() override;
    // Can be called any number of times; nothing it draws depends on the previous model, except
    // that a loss leaves the coin offer's face as it was.
    void UpdateView(const GameOverModel& model) override;
    void Dispose() override;

    // Call once per result shown: each call sets a trigger on the animator, "IsWinner" or
    // "IsLose".
    void SetAnimatorIsWinner(bool isWinner);

    Engine::UI::Button* CloseButton() const { return _closeButton; }
    Engine::UI::Button* CollectButton() const { return _collectButton; }
    Engine::UI::Button* OkButton() const { return _okButton; }
    Engine::UI::Button* AdsCoinsButton() const { return _adsCoinsButton; }
    Engine::UI::Button* AdsSheepButton() const { return _adsSheepButton; }
    Engine::UI::Text* CollectButtonText() const { return _collectBtnText; }
    Engine::UI::Text* AdCoinsMultiplierText() const { return _adCoinsMultiplierText; }
    Engine::UI::Text* SheepPerAdText() const { return _sheepPerAdText; }
    Engine::UI::Text* LoseCaptionText() const { return _loseCaptionText; }
    // Holds just the stars found in the template, in order from Star0, so its size is the highest
    // number ShowStars can light.
    const std::vector<Engine::Scene::Node*>& StarObjects() const { return _starsObject; }
    const std::vector<Engine::Scene::Node*>& WinStateObjects() const { return _winStateObjects; }
    const std::vector<Engine::Scene::Node*>& LoseStateObjects() const { return _loseStateObjects; }
    // The rows drawn by the last redraw, in order.
    const std::vector<Services::Rewards::Animations::RewardItem*>& RewardItems() const { return _rewardItems; }
    Engine::UI::AnimatorComponent* ScreenAnimator() const { return _screenAnimator; }

protected:
    // Fills all the pointers and node lists below.
    void OnAwake() override;

private:
    using Rows = std::array<Services::Rewards::Animations::RewardItem*, REWARD_ROWS>;

    void ShowFaces(const GameOverModel& model);
    // Takes rows from the list that fits the result, win or lose, and records each one in
    // _rewardItems.
    void ShowRewardRows(const GameOverModel& model);
    void ShowStars(int count);
    static void SetFace(Engine::UI::Button* button, const std::string& spriteKey);
    static void SetVisible(Engine::UI::Button* button, bool visible);
    // The nodes must be non-null; OnAwake filters the lists when it builds them.
    static void SetAll(const std::vector<Engine::Scene::Node*>& nodes, bool active);
    void ClearRewardItems();

    Engine::UI::Button* _closeButton = nullptr;
    Engine::UI::Button* _collectButton = nullptr;
    Engine::UI::Button* _okButton = nullptr;
    Engine::UI::Button* _adsCoinsButton = nullptr;
    Engine::UI::Button* _adsSheepButton = nullptr;
    // Indexed by the row's number in the template. The braces start every entry at null, and a
    // null entry is treated as no row.
    Rows _winRewardItemTemplates{};
    Rows _loseRewardItemTemplates{};
    Engine::Scene::Node* _winRewardParent = nullptr;
    Engine::Scene::Node* _loseRewardParent = nullptr;
    Engine::UI::Text* _adCoinsMultiplierText = nullptr;
    Engine::UI::Text* _sheepPerAdText = nullptr;
    Engine::UI::Text* _collectBtnText = nullptr;
    Engine::UI::Text* _loseCaptionText = nullptr;
    std::vector<Engine::Scene::Node*> _winStateObjects;
    std::vector<Engine::Scene::Node*> _loseStateObjects;
    std::vector<Engine::Scene::Node*> _starsObject;
    Engine::UI::AnimatorComponent* _screenAnimator = nullptr;
    // Points into the two arrays above and owns nothing; entries are non-null and switched on.
    std::vector<Services::Rewards::Animations::RewardItem*> _rewardItems;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
