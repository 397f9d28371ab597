#pragma once

#include <string>

#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Screens/Loading/LoadingModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Loading {

// The loading bar and its percentage (content/ui/LoadingView.json). Every new
// target eases linearly from where the bar stands over _duration seconds.
class LoadingView : public BaseUIView<LoadingModel> {
public:
    static constexpr float EASE_SECONDS = 0.5F;

    LoadingView() { WantTicks(); }

    void UpdateView(const LoadingModel& model) override;
    void SetSliderProgressImmediate(float value);
    // "{0}%" of value x 100 rounded to the nearest, halves to even.
    void SetProgressText(float value);

    // The text SetProgressText writes.
    static std::string ProgressText(float value);

    Engine::UI::Slider* ProgressSlider() const { return _progressSlider; }
    Engine::UI::Text* ProgressTextLabel() const { return _progressText; }

protected:
    void OnAwake() override;
    void Tick(float deltaTime) override;

public:
    float SliderValue() const;

private:

    Engine::UI::Slider* _progressSlider = nullptr;
    Engine::UI::Text* _progressText = nullptr;
    const float _duration = EASE_SECONDS;
    float _currentProgress = 0.0F;
    float _startValue = 0.0F;
    // Starts finished, so nothing eases before the first target.
    float _timeElapsed = 0.5F;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Loading
