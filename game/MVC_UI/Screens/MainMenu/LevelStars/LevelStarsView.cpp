/*
 * Shows the model in the template's widgets and turns clicks and finished animations into events
 * for the controller. OnAwake finds the widgets, and Initialize connects the button and the
 * animator. Each UpdateView stops the running sequence and animates from wherever the slider
 * stands, while SetSliderValuesImmediately places it without an event. The tooltip is driven by
 * one animator flag, and its coroutine waits until the resulting state has played. Optional
 * widgets are null when the template omits them, so they are checked before use.
 */
#include "game/MVC_UI/Screens/MainMenu/LevelStars/LevelStarsView.h"

#include <cmath>

#include "engine/Scene/TemplateBinder.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/TextureUtils.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars {

// Gives null both for a missing node and for a node without the component. The template is defined
// here, so only this source file can use it.
template <typename T>
T* LevelStarsView::OptionalPart(Engine::Scene::Node& root, std::string_view path) {
    Engine::Scene::Node* node = root.Find(path);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

void LevelStarsView::OnAwake() {
    Engine::Scene::Node& root = GetNode();
    Engine::Scene::TemplateBinder binder(root, "LevelStarsView");
    _levelBarSlider = binder.Require<Engine::UI::Slider>("Bar");
    // The rest may be left out of a template.
    _levelStarsText = OptionalPart<Engine::UI::Text>(root, "Bar/StarsText");
    _nextLevelRewardBtn = OptionalPart<Engine::UI::Button>(root, "RewardButton");
    _nextLevelRewardImage = OptionalPart<Engine::UI::Image>(root, "RewardButton/Icon");
    _nextLevelRewardAmountText = OptionalPart<Engine::UI::Text>(root, "RewardButton/AmountBadge/Amount");
    _rewardAmountTxt = OptionalPart<Engine::UI::Text>(root, "Tooltip/Amount");
    _tooltipRewardImage = OptionalPart<Engine::UI::Image>(root, "Tooltip/Icon");
    _tooltip = root.Find("Tooltip");
}

void LevelStarsView::Initialize() {
    // Looked up here: the animator may be listed after the view on the template's root.
    _animator = GetNode().GetComponent<Engine::UI::AnimatorComponent>();
    _animatorWait = std::make_unique<Components::AnimatorWait>();
    // The handler captures this, which is why Dispose clears the button's list.
    if (_nextLevelRewardBtn != nullptr) _nextLevelRewardBtn->OnClick.Add([this] { NextLevelRewardClicked.Raise(); });
    _sliderSequence = _tweens ? _tweens->CreateSequence() : Engine::Tween::Sequence();
}

// Both sides are cast first, since integer division would turn 3 of 10 into 0 instead of 0.3. The
// result is not clamped: 12 of 10 gives 1.2.
float LevelStarsView::Ratio(int currentStars, int requiredStars) {
    if (requiredStars <= 0) return 0.0F;
    return static_cast<float>(currentStars) / static_cast<float>(requiredStars);
}

std::string LevelStarsView::StarsText(int stars, int requiredStars) {
    return std::to_string(stars) + "/" + std::to_string(requiredStars);
}

void LevelStarsView::UpdateView(const LevelStarsModel& model) {
    // Two sequences at once would both write the slider and the text.
    KillSliderTweenSequence();
    const float target = Ratio(model.CurrentStars(), model.RequiredStars());
    // Copied so that the text callback keeps this bar size without holding a reference to the
    // model.
    const int required = model.RequiredStars();
    if (_levelBarSlider != nullptr && _tweens) {
        auto* slider = _levelBarSlider;
        _sliderSequence = _tweens->CreateSequence();
        _sliderSequence.Append(
            _tweens->To([slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v, false); }, target,
                        _sliderAnimationDuration));
        if (auto* text = _levelStarsText) {
            // The text follows the same ratio as the slider, scaled by the new bar size. With 10
            // required stars, a ratio of 0.25 gives 2.5 and reads "2/10", while 0.75 gives 7.5 and
            // reads "8/10". A slider standing at 0.5 when the size becomes 20 starts its count at
            // "10/20".
            _sliderSequence.Join(_tweens->FromTo(
                [text, required](float v) {
                    // Halves go to the even neighbour, as the rounding mode does by default.
                    text->SetText(StarsText(static_cast<int>(std::nearbyint(v * static_cast<float>(required))), required));
                },
                slider->Value(), target, _sliderAnimationDuration));
        }
        _sliderSequence.OnComplete([this] { SliderAnimationFinished.Raise(); });
        // The callbacks hold raw pointers to the slider, the text and this view, so the sequence
        // is linked to the view's life.
        _sliderSequence.SetLink(Life());
    } else {
        if (_levelBarSlider != nullptr) _levelBarSlider->SetValue(target, false);
        if (_levelStarsText != nullptr) _levelStarsText->SetText(StarsText(model.CurrentStars(), required));
    }

    const RewardViewData& reward = model.GetRewardViewData();
    const auto key =
        reward.RewardContentSprite ? CoreUtilities::TextureUtils::ImageKey(&*reward.RewardContentSprite) : std::string();
    // The tooltip repeats the button's icon beside its amount.
    for (auto* image : {_nextLevelRewardImage, _tooltipRewardImage}) {
        if (image == nullptr) continue;
        image->SpriteKey = key;
        // An empty key means there is no sprite, and the image is switched off rather than left on
        // without a picture.
        image->SetEnabled(!key.empty());
    }
    if (_nextLevelRewardAmountText != nullptr) _nextLevelRewardAmountText->SetText(reward.AmountText);
    // The tooltip builds its own text from the bare number: 3 gifted boosters read "x3" on the
    // button and "+3" here, and no reward reads "+0".
    if (_rewardAmountTxt != nullptr) _rewardAmountTxt->SetText("+" + std::to_string(reward.Amount));
    // Raised last because the listener may open a popup or change the model, and the reward should
    // be drawn by then.
    if (!_tweens) SliderAnimationFinished.Raise();
}

// Raises no SliderAnimationFinished, so the controller can reposition the bar without setting off
// a popup or a permission request. The next UpdateView animates from the value set here.
void LevelStarsView::SetSliderValuesImmediately(int currentStars, int requiredStars) {
    KillSliderTweenSequence();
    if (_levelBarSlider != nullptr) _levelBarSlider->SetValue(Ratio(currentStars, requiredStars), false);
    if (_levelStarsText != nullptr) _levelStarsText->SetText(StarsText(currentStars, requiredStars));
}

void LevelStarsView::OnDestroy() { _lifetime.Cancel(); }

void LevelStarsView::DisableTooltip() {
    // Scaling to zero hides the tooltip at once, even when there is no animator to play it closed.
    if (_tooltip != nullptr) _tooltip->SetLocalScale({0.0F, 0.0F, 0.0F});
    // A menu left while the tooltip opened keeps its animator paused in the open state, which would
    // open the tooltip again as soon as it runs: it goes back to its first (closed) state too.
    auto* animator = _animator != nullptr ? _animator->Animator() : nullptr;
    const auto& controller = _animator != nullptr ? _animator->Controller() : nullptr;
    if (animator == nullptr || !controller) return;
    // Lowered before the state is replayed, so that the flag does not lead the animator back to
    // the open state.
    animator->SetBool(ICON_PRESS, false);
    const int layer = animator->GetLayerIndex(Components::AnimatorWait::_baseLayerName);
    // Layer and default state are both used as indices, so a negative or too large one ends the
    // reset or skips the replay.
    if (layer < 0 || layer >= static_cast<int>(controller->Layers.size())) return;
    const auto& base = controller->Layers[static_cast<std::size_t>(layer)];
    if (base.DefaultState >= 0 && base.DefaultState < static_cast<int>(base.States.size())) {
        animator->Play(base.States[static_cast<std::size_t>(base.DefaultState)].Name, layer);
    }
}

// The flag is set before the first wait, and the task ends after the state it leads to has played.
// Without an animator, or before Initialize has created the wait helper, it ends at once and
// changes nothing.
Engine::Tasks::Task<void> LevelStarsView::RunTooltipAnimationAsync(bool isActive) {
    auto* animator = _animator != nullptr ? _animator->Animator() : nullptr;
    if (animator == nullptr || !_animatorWait) co_return;
    animator->SetBool(ICON_PRESS, isActive);
    // The animator takes the transition on its next update; measured before that, the state left
    // behind would count as played through and end the wait at once.
    try {
        auto transition = Engine::Tasks::NextFrame(_lifetime.Token());
        co_await std::move(transition);
    } catch (const Engine::Tasks::OperationCanceledException&) {
        co_return;  // the view is gone
    }
    auto wait = _animatorWait->CheckAnimationCompletion(_animator, Components::AnimatorWait::_baseLayerName);
    co_await std::move(wait);
}

// Runs before each new animation, each immediate placement and disposal, so at most one sequence
// drives the bar. The check covers a sequence that was never started.
void LevelStarsView::KillSliderTweenSequence() {
    if (_sliderSequence.IsActive()) _sliderSequence.Kill(false);
}

void LevelStarsView::Dispose() {
    if (_nextLevelRewardBtn != nullptr) _nextLevelRewardBtn->OnClick.Clear();
    KillSliderTweenSequence();
    if (_animatorWait) _animatorWait->Dispose();
    // Ends a tooltip coroutine that is still waiting for its next frame; it catches the
    // cancellation and returns.
    _lifetime.Cancel();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars
