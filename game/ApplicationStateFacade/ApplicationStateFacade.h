#pragma once

#include <functional>
#include <memory>

#include "engine/Loop/FrameLoop.h"
#include "engine/Reactive/Event.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::ApplicationState {

// The suspend notice. Each handler runs guarded: one that throws is logged and the others,
// and the flush of the user record after them, still run.
class SuspendEvent {
public:
    Engine::Reactive::SubscriptionId Add(std::function<void()> fn) { return _event.Add(Guard(std::move(fn))); }
    void Remove(Engine::Reactive::SubscriptionId id) { _event.Remove(id); }
    [[nodiscard]] Engine::Reactive::Event<>::Subscription Subscribe(std::function<void()> fn) {
        return _event.Subscribe(Guard(std::move(fn)));
    }
    void Raise() const { _event.Raise(); }
    std::size_t Count() const { return _event.Count(); }

private:
    static std::function<void()> Guard(std::function<void()> fn);
    Engine::Reactive::Event<> _event;
};

// Turns the engine's pause, resume and quit notices into the save-and-suspend sequence.
class ApplicationStateFacade {
public:
    // Listens to the loop's lifecycle notices (the current loop when none is given).
    explicit ApplicationStateFacade(Engine::Loop::FrameLoop* loop = nullptr);
    ApplicationStateFacade(const ApplicationStateFacade&) = delete;
    ApplicationStateFacade& operator=(const ApplicationStateFacade&) = delete;

    void Construct(std::shared_ptr<Services::User::IUserService> dataService,
                   std::shared_ptr<Services::Timer::ITimerService> timerService);

    SuspendEvent& ApplicationSuspendServices() { return _applicationSuspendServices; }
    // True when the application pauses; not raised on quit.
    Engine::Reactive::Event<bool>& ApplicationPauseStateChanged() { return _applicationPauseStateChanged; }

    // Saves the timers, lets subscribers store their state, then writes the user record.
    void SuspendServices();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

private:
    std::shared_ptr<Services::User::IUserService> _dataService;
    std::shared_ptr<Services::Timer::ITimerService> _timerService;
    SuspendEvent _applicationSuspendServices;
    Engine::Reactive::Event<bool> _applicationPauseStateChanged;
    Engine::Reactive::Event<bool>::Subscription _pauseSubscription;
    Engine::Reactive::Event<>::Subscription _quitSubscription;
};

}  // namespace QuorvexGames::Ramfold::ApplicationState
