/*
 * Moves the slider and its percentage towards the model's progress. UpdateView only records a new
 * target, the start value and a zeroed clock; Tick then does the moving, frame by frame.
 */
#include "game/MVC_UI/Screens/Loading/LoadingView.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Loading {

void LoadingView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "LoadingView");
    _progressSlider = binder.Require<Engine::UI::Slider>("ProgressSlider");
    _progressText = binder.Require<Engine::UI::Text>("ProgressSlider/ProgressText");
}

void LoadingView::UpdateView(const LoadingModel& model) {
    // The model notifies also when its value stays; restarting the ease then
    // would keep the bar from ever arriving.
    if (model.LoadingProgress() == _currentProgress) return;
    _timeElapsed = 0.0F;
    _currentProgress = model.LoadingProgress();
    // Starting from where the slider stands now keeps the bar from jumping when a new target
    // arrives in the middle of an ease.
    _startValue = SliderValue();
}

void LoadingView::SetSliderProgressImmediate(float value) {
    if (_progressSlider != nullptr) _progressSlider->SetValue(value, false);
    _currentProgress = value;
    _startValue = SliderValue();
    _timeElapsed = 0.0F;
    SetProgressText(value);
}

void LoadingView::SetProgressText(float value) {
    if (_progressText != nullptr) _progressText->SetText(ProgressText(value));
}

// 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%".
std::string LoadingView::ProgressText(float value) {
    // nearbyint rounds halves to even under the default rounding mode.
    const float percent = std::nearbyint(value * 100.0F);
    return std::to_string(static_cast<int>(percent)) + "%";
}

void LoadingView::Tick(float deltaTime) {
    if (_timeElapsed >= _duration) return;
    _timeElapsed += deltaTime;
    // The last step may overshoot: 0.48 s plus 0.03 s is 1.02 of the duration, clamped to 1 so the
    // bar lands on the target.
    const float t = std::clamp(_timeElapsed / _duration, 0.0F, 1.0F);
    if (_progressSlider != nullptr) _progressSlider->SetValue(_startValue + (_currentProgress - _startValue) * t, false);
    SetProgressText(SliderValue());
}

float LoadingView::SliderValue() const { return _progressSlider != nullptr ? _progressSlider->Value() : _currentProgress; }

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Loading
