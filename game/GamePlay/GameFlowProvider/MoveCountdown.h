#pragma once

#include <functional>
#include <string>

#include "engine/Loop/FrameLoop.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

// A move's once-a-second tick on the frame loop's scaled clock. A pause holds it: what was left
// of the current second when the pause began is kept for the resume, so pausing never gives or
// takes away time.
class MoveCountdown {
public:
    MoveCountdown() = default;
    MoveCountdown(const MoveCountdown&) = delete;
    MoveCountdown& operator=(const MoveCountdown&) = delete;
    ~MoveCountdown() { Cancel(); }

    // Ticks every second from now on (not while paused) until cancelled; false, and no tick, when
    // no frame loop runs.
    bool Start(std::function<void()> onTick, bool paused);
    void Cancel();
    void SetPaused(bool paused);

private:
    void Schedule(double seconds);

    Engine::Loop::FrameLoop* _loop = nullptr;
    Engine::Loop::TimerId _timer = 0;
    std::function<void()> _onTick;
    bool _running = false;
    // When the pending tick is due, and what was left of it when a pause began.
    double _tickDue = 0.0;
    double _tickLeft = 1.0;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
