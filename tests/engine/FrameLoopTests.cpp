/*
 * Pins down the order and lifetime rules of FrameLoop, stepping it by hand so that each frame and
 * its length are exact. Within a Step, posted work runs before the timers, and timers due together
 * fire in the order they were scheduled. A timer or tick added while its own kind is running waits
 * for the next frame, while one that is cancelled or removed is already skipped in the current
 * frame. A callback that throws is logged without stopping the others.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Loop/WorkerPool.h"

using Engine::Loop::FrameLoop;
using Engine::Loop::TimeBase;

TEST(FrameLoop, TimersDueOnOneFrameFireInScheduleOrder) {
    FrameLoop loop(true);
    std::vector<std::string> order;
    // Step(0.016) makes the 10 ms, the 5 ms and the next-frame timer due together, and a10 still
    // comes before b5 though it was due later.
    loop.ScheduleAfter(0.010, TimeBase::Scaled, [&] { order.push_back("a10"); });
    loop.ScheduleAfter(0.005, TimeBase::Scaled, [&] { order.push_back("b5"); });
    loop.ScheduleNextFrame([&] { order.push_back("next"); });
    loop.ScheduleAfter(0.100, TimeBase::Scaled, [&] { order.push_back("late"); });
    loop.Step(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"a10", "b5", "next"}));
    // AdvanceTime takes milliseconds: 16 + 84 reaches the 100 ms of the last timer exactly.
    loop.AdvanceTime(84);
    EXPECT_EQ(order.back(), "late");
}

TEST(FrameLoop, ZeroDelayScheduledWhileFiringWaitsForNextFrame) {
    FrameLoop loop(true);
    int fired = 0;
    loop.ScheduleNextFrame([&] {
        ++fired;
        // If this could fire in the same pass, a callback that re-arms itself with no delay would
        // never let the frame end.
        loop.ScheduleAfter(0.0, TimeBase::Scaled, [&] { ++fired; });
    });
    loop.Step(0.016);
    EXPECT_EQ(fired, 1);
    loop.Step(0.016);
    EXPECT_EQ(fired, 2);
}

TEST(FrameLoop, CancelFromInsideAnEarlierCallbackOfTheSameFrame) {
    FrameLoop loop(true);
    bool secondRan = false;
    Engine::Loop::TimerId second = 0;
    // The id is captured by reference, because this callback must be scheduled first to run first,
    // and the timer it cancels does not exist yet.
    loop.ScheduleNextFrame([&] { EXPECT_TRUE(loop.CancelTimer(second)); });
    second = loop.ScheduleNextFrame([&] { secondRan = true; });
    loop.Step(0.016);
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(loop.CancelTimer(second));
}

TEST(FrameLoop, ScaledAndUnscaledTime) {
    FrameLoop loop(true);
    loop.SetTimeScale(0.5F);
    bool scaled = false;
    bool unscaled = false;
    loop.ScheduleAfter(0.1, TimeBase::Scaled, [&] { scaled = true; });
    loop.ScheduleAfter(0.1, TimeBase::Unscaled, [&] { unscaled = true; });
    // At scale 0.5, 100 ms of real time is 0.05 s of scaled time, so the scaled timer needs 200 ms
    // to reach its 0.1 s.
    loop.AdvanceTime(100);
    EXPECT_TRUE(unscaled);
    EXPECT_FALSE(scaled);
    loop.AdvanceTime(100);
    EXPECT_TRUE(scaled);
    EXPECT_NEAR(loop.UnscaledTime(), 0.2, 1e-9);
    EXPECT_NEAR(loop.Time(), 0.1, 1e-9);
}

TEST(FrameLoop, PostedWorkFromAnotherThreadRunsOnTheNextFrame) {
    FrameLoop loop(true);
    bool ranOnMain = false;
    std::thread worker([&] { loop.Post([&] { ranOnMain = loop.IsMainThread(); }); });
    // Joining first makes sure the work is queued before the Step and that reading ranOnMain is no
    // data race.
    worker.join();
    EXPECT_FALSE(ranOnMain);
    loop.Step(0.016);
    EXPECT_TRUE(ranOnMain);
}

TEST(FrameLoop, TicksToleratesRemovalDuringTheTick) {
    FrameLoop loop(true);
    std::vector<int> calls;
    Engine::Loop::TickId second = 0;
    loop.AddTick([&](float) {
        calls.push_back(1);
        loop.RemoveTick(second);
    });
    second = loop.AddTick([&](float) { calls.push_back(2); });
    loop.Step(0.016);
    loop.Step(0.016);
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(FrameLoop, StepAfterWorkersGivesWorkerJobsNoGameTime) {
    FrameLoop loop(true);
    std::atomic<bool> posted{false};
    bool ranOnMain = false;
    loop.Workers().Enqueue([&] {
        for (int i = 0; i < 1000; ++i) std::this_thread::yield();  // a job that takes a while
        loop.Post([&] { ranOnMain = true; });
        posted = true;
    });
    // Waits for the job and then runs one frame, so what the job posted runs in that same frame;
    // FrameCount shows that the wait itself cost no frames.
    loop.StepAfterWorkers(1.0 / 60.0);
    EXPECT_TRUE(posted.load());
    EXPECT_TRUE(ranOnMain);
    EXPECT_EQ(loop.FrameCount(), 1U);
    EXPECT_EQ(loop.PendingWorkerJobs(), 0U);
}

TEST(FrameLoop, AThrowingCallbackIsLoggedAndTheRestOfTheFrameStillRuns) {
    FrameLoop loop(true);
    Engine::Log::Capture log;
    bool postedRan = false;
    bool tickRan = false;
    bool timerRan = false;
    // In each kind the throwing callback is added first, so the good one behind it runs only if
    // the exception is caught per callback.
    loop.Post([] { throw std::runtime_error("posted boom"); });
    loop.Post([&] { postedRan = true; });
    loop.ScheduleNextFrame([] { throw std::runtime_error("timer boom"); });
    loop.ScheduleNextFrame([&] { timerRan = true; });
    loop.AddTick([](float) { throw std::runtime_error("tick boom"); });
    loop.AddTick([&](float) { tickRan = true; });
    loop.Step(0.016);
    EXPECT_TRUE(postedRan);
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(tickRan);
    EXPECT_EQ(loop.PendingTimerCount(), 0U);
    for (const char* text : {"posted boom", "timer boom", "tick boom"}) EXPECT_TRUE(log.Contains(text)) << text;
}

TEST(FrameLoop, EveryFrameTimerKeepsItsPlaceUntilItAnswersTrue) {
    FrameLoop loop(true);
    std::vector<std::string> order;
    int polls = 0;
    loop.ScheduleNextFrame([&] { order.push_back("a"); });
    loop.ScheduleEveryFrame([&] {
        order.push_back("poll");
        // Re-armed when it answers, so a timer scheduled meanwhile comes first next frame.
        if (++polls == 1) loop.ScheduleNextFrame([&] { order.push_back("b"); });
        return polls == 3;
    });
    // Frame 1 gives a and poll, which arms b and is then armed again behind it. Frame 2 gives b
    // and poll, frame 3 the last poll, which answers true, and frame 4 nothing.
    loop.AdvanceFrames(4);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "poll", "b", "poll", "poll"}));
    EXPECT_EQ(loop.PendingTimerCount(), 0U);
}

TEST(FrameLoop, EveryFrameTimerCancelledFromAnywhereStops) {
    FrameLoop loop(true);
    Engine::Log::Capture log;
    int self = 0, other = 0, throwing = 0;
    Engine::Loop::TimerId selfId = 0;
    selfId = loop.ScheduleEveryFrame([&] {
        ++self;
        // The cancel from inside wins over the false returned below, which would otherwise ask for
        // another frame; the second cancel finds nothing.
        EXPECT_TRUE(loop.CancelTimer(selfId));
        EXPECT_FALSE(loop.CancelTimer(selfId));
        return false;
    });
    const auto otherId = loop.ScheduleEveryFrame([&] { return ++other, false; });
    loop.ScheduleEveryFrame([&]() -> bool {
        ++throwing;
        throw std::runtime_error("poll boom");
    });
    loop.AdvanceFrames(2);
    EXPECT_TRUE(loop.CancelTimer(otherId));
    loop.AdvanceFrames(2);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(throwing, 1) << "a throwing callback is dropped";
    EXPECT_TRUE(log.Contains("poll boom"));
    EXPECT_EQ(loop.PendingTimerCount(), 0U);
}

// Timer slots are reused; an id from before must not reach the slot's next timer.
TEST(FrameLoop, AnOldIdDoesNotCancelALaterTimer) {
    FrameLoop loop(true);
    const auto first = loop.ScheduleNextFrame([] {});
    loop.Step(0.016);
    const auto cancelledEarly = loop.ScheduleAfter(10.0, TimeBase::Unscaled, [] {});
    EXPECT_TRUE(loop.CancelTimer(cancelledEarly));
    bool fired = false;
    loop.ScheduleNextFrame([&] { fired = true; });
    // One old id ended by firing and the other by being cancelled; whichever slot the new timer
    // took, neither may stop it.
    EXPECT_FALSE(loop.CancelTimer(first));
    EXPECT_FALSE(loop.CancelTimer(cancelledEarly));
    loop.Step(0.016);
    EXPECT_TRUE(fired);
}

TEST(FrameLoop, WorkPostedForAFrameArmsTimersForTheNextOne) {
    FrameLoop loop(true);
    int fired = 0;
    loop.Post([&] {
        loop.ScheduleNextFrame([&] { ++fired; });
        loop.ScheduleAfter(0.0, TimeBase::Scaled, [&] { ++fired; });  // a zero delay is due at once
    });
    // Posted work runs before the frame's timers, so the first Step already fires the zero-delay
    // timer, while the next-frame one waits for the second.
    loop.Step(0.016);
    EXPECT_EQ(fired, 1);
    loop.Step(0.016);
    EXPECT_EQ(fired, 2);
}

TEST(FrameLoop, TickAddedDuringTheTicksStartsOnTheNextFrame) {
    FrameLoop loop(true);
    int late = 0;
    bool added = false;
    loop.AddTick([&](float) {
        // The flag keeps this tick from adding another on each frame, so TickCount ends at 2.
        if (!added) loop.AddTick([&](float) { ++late; });
        added = true;
    });
    loop.Step(0.016);
    EXPECT_EQ(late, 0);
    loop.Step(0.016);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(loop.TickCount(), 2U);
}
