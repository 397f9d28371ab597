/*
 * Saves the game's state when the application pauses or quits, and starts the timers again on
 * resume. The constructor hooks the loop's notices, and Construct supplies the services later;
 * until then the service steps are skipped. Both pause and quit go through SuspendServices, whose
 * order matters: timers, subscribers, then the flush.
 */
#include "game/ApplicationStateFacade/ApplicationStateFacade.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Log/Log.h"
#include "engine/Tasks/Task.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::ApplicationState {
namespace {
void LogFailure(const char* step, const char* what) {
    DebugManager::WriteError(std::string("[ApplicationStateFacade] : ") + step + " failed: " + what);
}

// Runs one step and logs whatever it throws, including types not derived from std::exception, so
// the caller carries on with its next step.
template <typename F>
void Guarded(const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogFailure(step, e.what());
    } catch (...) {
        LogFailure(step, "unknown exception");
    }
}
}  // namespace

std::function<void()> SuspendEvent::Guard(std::function<void()> fn) {
    // The wrapper owns the handler and ignores an empty one.
    return [fn = std::move(fn)] {
        if (fn) Guarded("a suspend subscriber", fn);
    };
}

ApplicationStateFacade::ApplicationStateFacade(Engine::Loop::FrameLoop* loop) {
    if (!loop) loop = Engine::Loop::FrameLoop::Current();
    // Without a loop nothing is subscribed, but the public methods can still be called directly.
    if (!loop) return;
    _pauseSubscription = loop->OnApplicationPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
    _quitSubscription = loop->OnApplicationQuit.Subscribe([this] { OnApplicationQuit(); });
}

void ApplicationStateFacade::Construct(std::shared_ptr<Services::User::IUserService> dataService,
                                       std::shared_ptr<Services::Timer::ITimerService> timerService) {
    _dataService = std::move(dataService);
    _timerService = std::move(timerService);
}

void ApplicationStateFacade::SuspendServices() {
    // What is already in the record must reach the device even when a step before the flush fails.
    if (_timerService) Guarded("SaveTimers", [this] { _timerService->SaveTimers(); });
    _applicationSuspendServices.Raise();
    // Last, so that what the timers and subscribers have just stored can be part of the flush.
    if (_dataService) _dataService->FlushUserData();
}

void ApplicationStateFacade::OnApplicationPause(bool paused) {
    if (paused) {
        SuspendServices();
    } else {
        // Written directly, but like every information line only where logs are switched on.
        if (DebugManager::EnableLogs) Engine::Log::Info("App was unpaused, need to Init timers");
        // Timers restart only once user data is present. The task is not awaited, so the pause
        // event below may be raised before it has finished.
        if (_dataService && _dataService->GetData() && _timerService) {
            Engine::Tasks::Forget(_timerService->InitializeAsync());
        }
    }
    _applicationPauseStateChanged.Raise(paused);
}

void ApplicationStateFacade::OnApplicationQuit() { SuspendServices(); }

}  // namespace QuorvexGames::Ramfold::ApplicationState
