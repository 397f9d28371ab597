#pragma once

#include <cstdint>
#include <memory>

#include "engine/DI/Hooks.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Timer {

class TimerService final : public ITimerService, public Engine::DI::ITickable {
public:
    explicit TimerService(std::shared_ptr<User::IUserService> userService);

    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "TimerService"; }
    // Completes within the call: it waits for nothing.
    Engine::Tasks::Task<void> InitializeAsync() override;

    Engine::Reactive::Event<>& InitTimersHandler() override { return _initTimersHandler; }
    Engine::Reactive::Event<>& SaveTimersHandler() override { return _saveTimersHandler; }
    std::int64_t LastExitTimeTicks() const override { return _lastExitTimeTicks; }
    std::int64_t CurrentTimeTicks() const override { return _currentTimeTicks; }
    void SaveTimers() override;
    User::Data::DateTime GetCurrentDateTime() const override { return {_currentTimeTicks}; }
    User::Data::DateTime GetLastExitDateTime() const override { return {_lastExitTimeTicks}; }
    double GetSecondsSinceLastLogin() const override;
    bool IsNewDayStarted() const override;
    double GetSecondsUntilNextDayStarts() const override;

    // The clock follows unscaled time, so a slowed game does not slow the clock; the
    // argument is used only when no frame loop is current.
    void Tick(float deltaTime) override;

private:
    void StartClock();
    void OnUserDataSaving();

    std::shared_ptr<User::IUserService> _userService;
    std::int64_t _currentTimeTicks = 0;
    std::int64_t _lastExitTimeTicks = 0;
    // From a start or resume to the next save of the timers.
    bool _running = false;
    Engine::Reactive::Event<>::Subscription _userDataSaving;
    Engine::Reactive::Event<> _initTimersHandler;
    Engine::Reactive::Event<> _saveTimersHandler;
};

}  // namespace QuorvexGames::Ramfold::Services::Timer
