#pragma once

#include <chrono>

#include "engine/Reactive/Event.h"

namespace QuorvexGames::Ramfold::Services::Timer {

using Duration = std::chrono::duration<double>;

// The cooldown of one shop item.
class IItemTimer {
public:
    virtual ~IItemTimer() = default;

    // The cooldown left, on every counting frame.
    virtual Engine::Reactive::Event<Duration>& TimeRestoreLeft() = 0;
    // A cooldown started or ended.
    virtual Engine::Reactive::Event<>& ItemAvailableStatusChanged() = 0;
    virtual void StartTimer() = 0;
    // The next cooldown's length; a running one keeps its value.
    virtual void SetNewInterval(float seconds) = 0;
    virtual bool IsItemAvailable() const = 0;
    virtual void Tick(float deltaTime) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Timer
