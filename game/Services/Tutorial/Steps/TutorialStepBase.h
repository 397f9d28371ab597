#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Reactive/Disposable.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Signals/TutorialStepStartSignal.h"

namespace QuorvexGames::Ramfold::Services::UILoader {
class IUILoader;
}

namespace QuorvexGames::Ramfold::Services::Tutorial::Steps {

// One lesson of the tutorial. The tutorial service starts it when its screen asks and it is the
// current step, and awaits FinishStep when the screen reports the lesson done. The two callbacks
// come from the screen's start request and run once each.
class TutorialStepBase : public Engine::Reactive::IDisposable {
public:
    using ScreenSignalType = Signals::TutorialStepStartSignal::TutorialScreenSignal;

    explicit TutorialStepBase(std::shared_ptr<UILoader::IUILoader> uiLoader);
    ~TutorialStepBase() override = default;
    TutorialStepBase(const TutorialStepBase&) = delete;
    TutorialStepBase& operator=(const TutorialStepBase&) = delete;

    void Dispose() override;
    virtual ScreenSignalType ScreenSignal() const = 0;
    virtual int StepId() const = 0;
    // The class name: what analytics and the back end are told.
    virtual std::string_view ClassName() const = 0;
    virtual void StartStep() = 0;
    // Ends the lesson on screen, then runs the finish callback. The base runs it at once.
    virtual Engine::Tasks::Task<void> FinishStep();

    bool IsActive() const { return _isActive; }
    void SetStepIsActive(bool isActive) { _isActive = isActive; }
    void SetOnFinishEvent(std::function<void()> onFinish) { _onFinish = std::move(onFinish); }
    void SetOnStepStartedEvent(std::function<void(int)> onStepStarted) { _onStepStarted = std::move(onStepStarted); }

protected:
    // Run and clear: a callback never runs twice for one request.
    void PlayFinishedEvent();
    void PlayOnStepStartedEvent();

    std::shared_ptr<UILoader::IUILoader> _uiLoader;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;

private:
    bool _isActive = false;
    std::function<void()> _onFinish;
    std::function<void(int)> _onStepStarted;
};

}  // namespace QuorvexGames::Ramfold::Services::Tutorial::Steps
