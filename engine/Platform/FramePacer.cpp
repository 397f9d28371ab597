#include "engine/Platform/FramePacer.h"

#include <thread>

namespace Engine::Platform {
namespace {

constexpr int FAST_FRAMES_TO_DISTRUST = 30;

}  // namespace

FramePacer::FramePacer(int framesPerSecond, Now now, Sleep sleep)
    : _now(now ? std::move(now) : Now([] { return Clock::now(); })),
      _sleep(sleep ? std::move(sleep) : Sleep([](Clock::duration d) { std::this_thread::sleep_for(d); })) {
    SetFrameRate(framesPerSecond);
}

void FramePacer::SetFrameRate(int framesPerSecond) {
    const int fps = framesPerSecond > 0 ? framesPerSecond : 60;
    _period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

FramePacer::Clock::duration FramePacer::EndOfFrame(bool presented) {
    const auto now = _now();
    if (!_started) {
        _started = true;
        _lastPresent = now;
        _deadline = now + _period;
        return Clock::duration::zero();
    }
    if (presented && _vsyncClaimed && !_vsyncDistrusted) {
        // A present that returns in well under a refresh means the display is not waiting.
        const auto interval = now - _lastPresent;
        _fastFrames = interval < _period / 2 ? _fastFrames + 1 : 0;
        if (_fastFrames >= FAST_FRAMES_TO_DISTRUST) _vsyncDistrusted = true;
        _lastPresent = now;
        if (!_vsyncDistrusted) {
            _deadline = now + _period;
            return Clock::duration::zero();
        }
    }
    Clock::duration slept = Clock::duration::zero();
    if (now < _deadline) {
        slept = _deadline - now;
        _sleep(slept);
        _deadline += _period;
    } else {
        // Late: start afresh instead of rushing frames to catch up.
        _deadline = now + _period;
    }
    // Only presents tell whether the vsync holds.
    if (presented) _lastPresent = now + slept;
    return slept;
}

}  // namespace Engine::Platform
