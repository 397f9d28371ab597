#include "game/GamePlay/GameFlowProvider/MoveCountdown.h"

#include <algorithm>
#include <utility>

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

bool MoveCountdown::Start(std::function<void()> onTick, bool paused) {
    Cancel();
    _loop = Engine::Loop::FrameLoop::Current();
    if (_loop == nullptr) return false;
    _onTick = std::move(onTick);
    _running = true;
    _tickLeft = 1.0;
    if (!paused) Schedule(1.0);
    return true;
}

void MoveCountdown::Schedule(double seconds) {
    _tickDue = _loop->Time() + seconds;
    _timer = _loop->ScheduleAfter(seconds, Engine::Loop::TimeBase::Scaled, [this] {
        // The next second is booked before the tick runs: the tick may cancel it, start a new
        // countdown, or end the owner, so nothing of this object is touched after it.
        Schedule(1.0);
        const auto tick = _onTick;
        tick();
    });
}

void MoveCountdown::Cancel() {
    if (_timer != 0 && _loop != nullptr) _loop->CancelTimer(_timer);
    _timer = 0;
    _running = false;
}

void MoveCountdown::SetPaused(bool paused) {
    if (!_running || _loop == nullptr) return;
    if (paused) {
        if (_timer != 0) {
            _tickLeft = std::max(0.0, _tickDue - _loop->Time());
            _loop->CancelTimer(_timer);
            _timer = 0;
        }
    } else if (_timer == 0) {
        Schedule(_tickLeft);
    }
}

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
