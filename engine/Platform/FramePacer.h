#pragma once

#include <chrono>
#include <functional>

namespace Engine::Platform {

// Holds frames to the target rate when the display does not (no vsync, or a
// vsync the driver claims but does not keep, as on virtual displays), by sleeping,
// never spinning. With a working vsync it does not sleep at all.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using Sleep = std::function<void(Clock::duration)>;

    explicit FramePacer(int framesPerSecond = 60, Now now = {}, Sleep sleep = {});

    void SetVsync(bool claimed) { _vsyncClaimed = claimed; }
    void SetFrameRate(int framesPerSecond);
    // Call once per frame after presenting; returns how long it slept. A frame
    // that presented nothing (the screen did not change) is paced by sleeping
    // even under a vsync, which only holds back presents.
    Clock::duration EndOfFrame(bool presented = true);
    // False once the presents were seen to come faster than the display's rate would allow.
    bool VsyncTrusted() const { return _vsyncClaimed && !_vsyncDistrusted; }

private:
    Now _now;
    Sleep _sleep;
    Clock::duration _period;
    Clock::time_point _deadline{};
    Clock::time_point _lastPresent{};
    bool _started = false;
    bool _vsyncClaimed = false;
    bool _vsyncDistrusted = false;
    int _fastFrames = 0;
};

}  // namespace Engine::Platform
