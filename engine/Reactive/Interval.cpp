/*
 * Turns a frame loop's ticks into numbered calls, one for each elapsed period. The returned
 * Disposable owns the shared state and the loop's callback only watches it, so dropping the
 * Disposable ends the interval. Deadlines are computed from the start time and the tick count, so
 * late frames add no drift.
 */
#include "engine/Reactive/Interval.h"

#include <memory>
#include <string>

#include "engine/Log/Log.h"

namespace Engine::Reactive {
namespace {

// Absorbs the rounding of frame sums, so a deadline hit "exactly" counts.
constexpr double TIME_EPSILON = 1e-9;

struct IntervalState {
    Loop::FrameLoop* loop = nullptr;
    Loop::TimeBase base = Loop::TimeBase::Scaled;
    Loop::TickId tickId = 0;
    double period = 0.0;
    double start = 0.0;
    std::int64_t ticks = 0;
    bool ended = false;
    std::function<void(std::int64_t)> onTick;
    std::function<void()> onEnd;

    // The flag is set and onEnd moved out before it runs, so a nested End does nothing.
    void End() {
        if (ended) return;
        ended = true;
        loop->RemoveTick(tickId);
        onTick = nullptr;
        if (auto end = std::exchange(onEnd, nullptr)) end();
    }

    void OnFrame(const std::shared_ptr<IntervalState>& self) {
        // A zero period would keep the deadline at start and the loop below would not finish.
        if (period <= 0.0) {
            Fire(self);
            return;
        }
        const double now = loop->TimeOf(base);
        // With start 2.0, period 0.5 and now 3.6, the deadlines 2.5, 3.0 and 3.5 fire ticks 0, 1
        // and 2. Testing ended stops the catch-up once onTick disposes the interval.
        while (!ended && now + TIME_EPSILON >= start + static_cast<double>(ticks + 1) * period) {
            Fire(self);
        }
    }

    void Fire(const std::shared_ptr<IntervalState>& self) {
        const std::int64_t n = ticks++;
        // A copy, because onTick may dispose the interval and clear the member.
        auto tick = onTick;
        auto keep = self;
        if (tick) tick(n);
    }
};

}  // namespace

Disposable Interval(double periodSeconds, std::function<void(std::int64_t)> onTick, std::function<void()> onEnd,
                    Loop::TimeBase base, Loop::FrameLoop* loop) {
    if (loop == nullptr) loop = &Loop::FrameLoop::Main();
    // Written as a negation so that NaN is caught too.
    if (!(periodSeconds > 0.0)) {
        Log::Error("[Interval] : period " + std::to_string(periodSeconds) + " s is not positive; ticking every frame.");
        periodSeconds = 0.0;
    }
    auto state = std::make_shared<IntervalState>();
    state->loop = loop;
    state->base = base;
    state->period = periodSeconds;
    state->start = loop->TimeOf(base);
    state->onTick = std::move(onTick);
    state->onEnd = std::move(onEnd);
    std::weak_ptr<IntervalState> weak = state;
    state->tickId = loop->AddTick([weak](float) {
        if (auto s = weak.lock()) s->OnFrame(s);
    });
    return Disposable([state] { state->End(); });
}

}  // namespace Engine::Reactive
