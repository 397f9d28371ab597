#pragma once

#include <memory>
#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Components/AnimatorWait.h"
#include "game/MVC_UI/Screens/MainMenu/LevelStars/LevelStarsModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars {

// content/ui/LevelStarsView.json: the level bar with its "stars / bar size" text, the next
// level-up's reward button and its tooltip. Every model change animates the bar over one second.
class LevelStarsView final : public BaseUIView<LevelStarsModel> {
public:
    static constexpr float _sliderAnimationDuration = 1.0F;
    static constexpr const char* ICON_PRESS = "IconPress";

    Engine::Reactive::Event<> NextLevelRewardClicked;
    Engine::Reactive::Event<> SliderAnimationFinished;

    void Initialize() override;
    void UpdateView(const LevelStarsModel& model) override;
    void Dispose() override;

    void SetSliderValuesImmediately(int currentStars, int requiredStars);
    void DisableTooltip();
    // Sets "IconPress" and waits until the state it leads to has played once; at once without an animator.
    Engine::Tasks::Task<void> RunTooltipAnimationAsync(bool isActive);
    void KillSliderTweenSequence();

    // Without tweens the bar jumps to its values and its animation ends at once.
    void SetTweens(std::shared_ptr<Engine::Tween::TweenManager> tweens) { _tweens = std::move(tweens); }

    // A bar of size 0 is empty, never a division by zero.
    static float Ratio(int currentStars, int requiredStars);
    static std::string StarsText(int stars, int requiredStars);

    Engine::UI::Slider* LevelBarSlider() const { return _levelBarSlider; }
    Engine::UI::Text* LevelStarsText() const { return _levelStarsText; }
    Engine::UI::Button* NextLevelRewardButton() const { return _nextLevelRewardBtn; }
    Engine::UI::Image* NextLevelRewardImage() const { return _nextLevelRewardImage; }
    Engine::UI::Text* NextLevelRewardAmountText() const { return _nextLevelRewardAmountText; }
    Engine::UI::Text* RewardAmountText() const { return _rewardAmountTxt; }
    Engine::Scene::Node* Tooltip() const { return _tooltip; }
    Engine::UI::AnimatorComponent* TooltipAnimator() const { return _animator; }
    bool IsAnimating() const { return _sliderSequence.IsActive(); }

protected:
    void OnAwake() override;

private:
    template <typename T>
    static T* OptionalPart(Engine::Scene::Node& root, std::string_view path);

    Engine::UI::Slider* _levelBarSlider = nullptr;
    Engine::UI::Text* _levelStarsText = nullptr;
    Engine::UI::Button* _nextLevelRewardBtn = nullptr;
    Engine::UI::Image* _nextLevelRewardImage = nullptr;
    Engine::UI::Text* _nextLevelRewardAmountText = nullptr;
    Engine::UI::Text* _rewardAmountTxt = nullptr;
    Engine::UI::AnimatorComponent* _animator = nullptr;
    Engine::Scene::Node* _tooltip = nullptr;

    std::shared_ptr<Engine::Tween::TweenManager> _tweens;
    Engine::Tween::Sequence _sliderSequence;
    std::unique_ptr<Components::AnimatorWait> _animatorWait;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars
