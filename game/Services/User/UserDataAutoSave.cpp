#include "game/Services/User/UserDataAutoSave.h"

#include <utility>

namespace QuorvexGames::Ramfold::Services::User {

UserDataAutoSave::UserDataAutoSave(std::function<void()> save, double delaySeconds)
    : _save(std::move(save)), _delaySeconds(delaySeconds) {}

void UserDataAutoSave::Request() {
    if (_timer != 0) return;
    auto* loop = Engine::Loop::FrameLoop::Current();
    if (loop == nullptr) {
        // No clock to wait on: writing now loses nothing.
        _save();
        return;
    }
    _loop = loop;
    std::weak_ptr<bool> alive = _alive;
    const auto generation = ++_generation;
    _timer = loop->ScheduleAfter(_delaySeconds, Engine::Loop::TimeBase::Unscaled, [this, alive, generation] {
        if (alive.expired() || generation != _generation) return;
        _timer = 0;
        _save();
    });
}

void UserDataAutoSave::Cancel() {
    if (_timer == 0) return;
    if (_loop == Engine::Loop::FrameLoop::Current()) _loop->CancelTimer(_timer);
    _timer = 0;
    ++_generation;  // a timer that could not be cancelled fires into nothing
}

}  // namespace QuorvexGames::Ramfold::Services::User
