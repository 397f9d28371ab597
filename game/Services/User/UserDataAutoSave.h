#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Loop/FrameLoop.h"

namespace QuorvexGames::Ramfold::Services::User {

// Writes the user record shortly after a change, so a killed process loses at most the last
// moments of progress. The first request arms one timer on the unscaled clock; requests while it
// is armed join it, so a burst of changes gives one write and a change never waits longer than
// the delay. Main thread only.
class UserDataAutoSave {
public:
    static constexpr double DEFAULT_DELAY_SECONDS = 1.0;

    explicit UserDataAutoSave(std::function<void()> save, double delaySeconds = DEFAULT_DELAY_SECONDS);
    UserDataAutoSave(const UserDataAutoSave&) = delete;
    UserDataAutoSave& operator=(const UserDataAutoSave&) = delete;

    void Request();
    // Drops the armed write (the record was just written whole, or erased).
    void Cancel();
    bool IsPending() const { return _timer != 0; }

private:
    std::function<void()> _save;
    double _delaySeconds;
    Engine::Loop::FrameLoop* _loop = nullptr;
    Engine::Loop::TimerId _timer = 0;
    std::uint64_t _generation = 0;
    // The armed timer may outlive this object; it checks this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::Services::User
