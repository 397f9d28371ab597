#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"

using Engine::Loop::FrameLoop;
using Engine::Loop::TimeBase;

TEST(FrameLoop, TimersDueOnOneFrameFireInScheduleOrder) {
    FrameLoop loop(true);
    std::vector<std::string> order;
    loop.ScheduleAfter(0.010, TimeBase::Scaled, [&] { order.push_back("a10"); });
    loop.ScheduleAfter(0.005, TimeBase::Scaled, [&] { order.push_back("b5"); });
    loop.ScheduleNextFrame([&] { order.push_back("next"); });
    loop.ScheduleAfter(0.100, TimeBase::Scaled, [&] { order.push_back("late"); });
    loop.Step(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"a10", "b5", "next"}));
    loop.AdvanceTime(84);
    EXPECT_EQ(order.back(), "late");
}

TEST(FrameLoop, ZeroDelayScheduledWhileFiringWaitsForNextFrame) {
    FrameLoop loop(true);
    int fired = 0;
    loop.ScheduleNextFrame([&] {
        ++fired;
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
