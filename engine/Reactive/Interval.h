#pragma once

#include <cstdint>
#include <functional>

#include "engine/Loop/FrameLoop.h"
#include "engine/Reactive/Disposable.h"

namespace Engine::Reactive {

// Calls onTick once per elapsed period, counted from the moment of the call,
// on the loop's ticks. A frame that covers several periods ticks once for each
// (tick numbers stay equal to elapsed periods, as a countdown expects). The
// tick number starts at 0. onEnd runs once when the interval is disposed,
// including from inside onTick. Dispose it before its loop is destroyed.
// A period that is not positive is logged and treated as one tick per frame.
[[nodiscard]] Disposable Interval(double periodSeconds, std::function<void(std::int64_t tick)> onTick,
                                  std::function<void()> onEnd = {},
                                  Loop::TimeBase base = Loop::TimeBase::Scaled, Loop::FrameLoop* loop = nullptr);

[[nodiscard]] inline Disposable Interval(double periodSeconds, std::function<void()> onTick,
                                         std::function<void()> onEnd = {},
                                         Loop::TimeBase base = Loop::TimeBase::Scaled,
                                         Loop::FrameLoop* loop = nullptr) {
    return Interval(
        periodSeconds, [tick = std::move(onTick)](std::int64_t) { if (tick) tick(); }, std::move(onEnd), base, loop);
}

}  // namespace Engine::Reactive
