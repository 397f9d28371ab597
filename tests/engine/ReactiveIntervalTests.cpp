/*
 * Drives repeating callbacks by moving a FrameLoop forward by hand, with AdvanceTime in
 * milliseconds and Step in seconds, so the number of ticks can be checked exactly. The handle that
 * Interval returns is held in a local, because the interval ends when the handle goes. The
 * callbacks capture counters by reference, so the counters are declared before the handle and
 * outlive it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Reactive/Interval.h"

using Engine::Loop::FrameLoop;
using Engine::Loop::TimeBase;
using Engine::Reactive::Disposable;
using Engine::Reactive::Interval;

TEST(Interval, OneTickPerElapsedPeriodIncludingLongFrames) {
    FrameLoop loop(true);
    std::vector<std::int64_t> ticks;
    auto interval = Interval(1.0, [&](std::int64_t n) { ticks.push_back(n); }, {}, TimeBase::Scaled, &loop);
    loop.AdvanceTime(999);
    EXPECT_TRUE(ticks.empty());
    loop.AdvanceTime(1);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{0}));
    // 1 s has passed already, so this reaches 3.5 s and leaves half a period pending for the next
    // step.
    loop.AdvanceTime(2500);  // 60 fps frames: periods end at 2 s and 3 s
    EXPECT_EQ(ticks.size(), 3U);
    // 3.5 s plus 3 s is 6.5 s: the periods ending at 4, 5 and 6 s fall due in a single frame and
    // still tick one by one, as 3, 4 and 5.
    loop.Step(3.0);  // one long frame covering three periods
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
}

TEST(Interval, ScaledFollowsTimeScaleUnscaledDoesNot) {
    FrameLoop loop(true);
    loop.SetTimeScale(0.5F);
    int scaled = 0;
    int unscaled = 0;
    auto a = Interval(0.1, [&] { ++scaled; }, {}, TimeBase::Scaled, &loop);
    auto b = Interval(0.1, [&] { ++unscaled; }, {}, TimeBase::Unscaled, &loop);
    // At half speed the scaled clock moves 0.5 s, which holds five periods of 0.1 s; the unscaled
    // clock moves the full second and holds ten.
    loop.AdvanceTime(1000);
    EXPECT_EQ(unscaled, 10);
    EXPECT_EQ(scaled, 5);
}

TEST(Interval, EndRunsOnceOnDisposeEvenFromInsideTheTick) {
    FrameLoop loop(true);
    int ticks = 0;
    int ends = 0;
    // Declared before it is assigned so that the tick callback can capture it by reference and
    // dispose the interval that is calling it.
    Disposable interval;
    interval = Interval(
        0.1,
        [&] {
            ++ticks;
            if (ticks == 2) interval.Dispose();
        },
        [&] { ++ends; }, TimeBase::Scaled, &loop);
    loop.Step(1.0);  // ten periods due, but it is disposed at the second
    loop.AdvanceTime(1000);
    interval.Dispose();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(loop.TickCount(), 0U);
}

TEST(Interval, UsesTheCurrentLoopAndDroppingTheHandleEndsIt) {
    FrameLoop loop(true);
    Engine::Loop::ScopedCurrentLoop current(loop);
    int ticks = 0;
    int ends = 0;
    {
        auto interval = Interval(0.5, [&] { ++ticks; }, [&] { ++ends; });
        loop.AdvanceTime(1000);
    }
    // The handle died with the block above, so this second adds nothing to the ticks at 0.5 s and
    // 1 s.
    loop.AdvanceTime(1000);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(ends, 1);
}

TEST(Interval, NonPositivePeriodIsLoggedAndTicksEveryFrame) {
    FrameLoop loop(true);
    Engine::Log::Capture capture;
    int ticks = 0;
    // With no period to count, the frames themselves count: three frames give three ticks.
    auto interval = Interval(0.0, [&] { ++ticks; }, {}, TimeBase::Scaled, &loop);
    loop.AdvanceFrames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(capture.Contains("[Interval]"));
}
