#pragma once

#include <cstdint>

#include "engine/Reactive/Event.h"
#include "game/Services/IInitialize.h"
#include "game/Services/User/Data/DateTime.h"

namespace QuorvexGames::Ramfold::Services::Timer {

// The game clock, started from the device's local time, and the time away since the last exit.
class ITimerService : public IInitialize {
public:
    ~ITimerService() override = default;

    // Raised after each (re)start of the clock.
    virtual Engine::Reactive::Event<>& InitTimersHandler() = 0;
    // Raised when the timers must save.
    virtual Engine::Reactive::Event<>& SaveTimersHandler() = 0;
    virtual std::int64_t LastExitTimeTicks() const = 0;
    virtual std::int64_t CurrentTimeTicks() const = 0;
    // Stores the exit time in the user record, then raises SaveTimersHandler.
    virtual void SaveTimers() = 0;
    virtual User::Data::DateTime GetCurrentDateTime() const = 0;
    virtual User::Data::DateTime GetLastExitDateTime() const = 0;
    // Never negative: a clock turned back counts as no time away.
    virtual double GetSecondsSinceLastLogin() const = 0;
    virtual bool IsNewDayStarted() const = 0;
    // From the device's current local time to the next local midnight.
    virtual double GetSecondsUntilNextDayStarts() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Timer
