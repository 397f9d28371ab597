/*
 * Checks the signal objects that game parts send to each other. The menu block signal keeps a
 * static count that its constructor changes, so those tests share state and need a reset around
 * each one. The tutorial signals carry callback lists instead, filled by constructor arguments or
 * Add and run by the RunOn... methods, and copies of a finish signal share one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/Signals/BlockerAppSignal.h"
#include "game/Signals/GameplayFlowSwitchSignal.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "game/Signals/TutorialStepStartSignal.h"

using namespace QuorvexGames::Ramfold::Signals;

namespace {

// Pins the numeric values at compile time: reordering an enum stops the build instead of silently
// changing what a stored or passed number means.
static_assert(static_cast<int>(UIBlockerState::Spinner) == 0 && static_cast<int>(UIBlockerState::Transparent) == 1);
static_assert(static_cast<int>(GameplayFlowProviderType::Tutorial) == 0 &&
              static_cast<int>(GameplayFlowProviderType::Local) == 1);
static_assert(static_cast<int>(TutorialStepStartSignal::TutorialScreenSignal::Gameplay) == 0 &&
              static_cast<int>(TutorialStepStartSignal::TutorialScreenSignal::MainMenu) == 1 &&
              static_cast<int>(TutorialStepStartSignal::TutorialScreenSignal::PreGame) == 2);

// The count is static and outlives every signal object, so it is zeroed before and after each test
// to keep the order of tests from mattering.
class MainMenuBlockSignalTest : public ::testing::Test {
protected:
    void SetUp() override { MainMenuBlockSignal::SetBlockIndex(0); }
    void TearDown() override { MainMenuBlockSignal::SetBlockIndex(0); }
};

TEST_F(MainMenuBlockSignalTest, CounterFollowsTrueAndFalseSignals) {
    struct Step {
        bool isBlocked;
        int expectedIndex;
    };
    // A false at 0 stays at 0; the menu stays blocked while any blocker is left.
    const Step steps[] = {{false, 0}, {true, 1}, {true, 2}, {false, 1}, {false, 0}, {false, 0}, {true, 1}};
    for (const auto& step : steps) {
        // Construction does the counting and destruction gives nothing back: two true signals in a
        // row reach 2 although the first object is already gone.
        const MainMenuBlockSignal signal(step.isBlocked);
        EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), step.expectedIndex);
        EXPECT_EQ(signal.IsBlocked(), step.expectedIndex > 0);
    }
}

TEST_F(MainMenuBlockSignalTest, AnyInstanceReadsTheSharedCount) {
    const MainMenuBlockSignal released(false);
    EXPECT_FALSE(released.IsBlocked());
    const MainMenuBlockSignal blocker(true);
    // The object built with false now reports blocked, since IsBlocked reads the shared count and
    // not its own argument.
    EXPECT_TRUE(released.IsBlocked());
}

TEST_F(MainMenuBlockSignalTest, NegativeCountIsRefused) {
    Engine::Log::Capture capture;
    // If -3 were stored, the next true signal would only reach -2 and the menu would stay open.
    MainMenuBlockSignal::SetBlockIndex(-3);
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 0);
    EXPECT_EQ(capture.Errors().size(), 1U);
    const MainMenuBlockSignal blocker(true);
    EXPECT_TRUE(blocker.IsBlocked());
}

TEST_F(MainMenuBlockSignalTest, ChangingTheCountOffTheMainThreadAborts) {
    // The threadsafe style starts the test binary afresh for the child process, which suits a
    // statement that creates threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The loop is made current on this thread, then the signal is built on another one. The join
    // keeps the loop alive until that thread is done.
    EXPECT_DEATH(
        {
            Engine::Loop::FrameLoop loop(true);
            Engine::Loop::ScopedCurrentLoop current(loop);
            std::thread([] { MainMenuBlockSignal signal(true); }).join();
        },
        "MainMenuBlockSignal must be used on the main thread");
}

TEST(TutorialStepFinishSignal, WithoutCallbackRunDoesNothing) {
    const TutorialStepFinishSignal signal(nullptr, false);
    // A null callback is not added to the list, so running it has nothing to call.
    EXPECT_TRUE(signal.OnFinished.IsEmpty());
    signal.RunOnFinishedEvent();
    EXPECT_FALSE(signal.IsNeedToIncreaseStepId);
}

TEST(TutorialStepFinishSignal, AddedCallbacksRunUntilRemoved) {
    std::vector<std::string> calls;
    // The constructor's callback enters the same list first, so it runs ahead of those added later
    // and remains after the token is removed.
    TutorialStepFinishSignal signal([&] { calls.push_back("ctor"); }, true);
    const auto token = signal.OnFinished.Add([&] { calls.push_back("added"); });
    signal.RunOnFinishedEvent();
    signal.OnFinished.Remove(token);
    signal.OnFinished.Remove(token);  // twice is harmless
    signal.RunOnFinishedEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"ctor", "added", "ctor"}));
    // Null is refused with token 0.
    EXPECT_EQ(signal.OnFinished.Add(nullptr), 0U);
}

TEST(TutorialStepFinishSignal, KeptCopyRunsTheSameCallbacksAfterDelivery) {
    int finished = 0;
    std::function<void()> kept;
    {
        const TutorialStepFinishSignal delivered([&] { ++finished; }, true);
        // The lambda holds its own copy, so it can run after the delivered signal has left its
        // scope.
        kept = [copy = delivered] { copy.RunOnFinishedEvent(); };
        // Added through a temporary copy, yet still run by the kept one: 1 + 10 = 11 proves that
        // the callbacks are shared and not duplicated.
        TutorialStepFinishSignal(delivered).OnFinished.Add([&] { finished += 10; });
    }
    kept();
    EXPECT_EQ(finished, 11);
}

TEST(TutorialStepStartSignal, ArgumentsAreScreenThenFinishedThenStepStarted) {
    std::vector<std::string> calls;
    // Both callbacks are passed as lambdas, so the recorded calls show which position feeds which
    // event.
    TutorialStepStartSignal signal(
        TutorialStepStartSignal::TutorialScreenSignal::PreGame, [&] { calls.push_back("finished"); },
        [&](int stepId) { calls.push_back("started " + std::to_string(stepId)); });
    EXPECT_EQ(signal.ScreenSignal, TutorialStepStartSignal::TutorialScreenSignal::PreGame);
    signal.RunOnStepStartedEvent(12);
    signal.RunOnFinishedEvent();
    const auto token = signal.OnStepStarted.Add([&](int stepId) { calls.push_back("more " + std::to_string(stepId)); });
    signal.RunOnStepStartedEvent(13);
    // Removing the token drops only the added callback; step 14 still reaches the constructor's
    // one.
    signal.OnStepStarted.Remove(token);
    signal.RunOnStepStartedEvent(14);
    EXPECT_EQ(calls, (std::vector<std::string>{"started 12", "finished", "started 13", "more 13", "started 14"}));
}

TEST(TutorialStepStartSignal, WithoutCallbacksRunsDoNothing) {
    const TutorialStepStartSignal signal(TutorialStepStartSignal::TutorialScreenSignal::Gameplay, nullptr, nullptr);
    signal.RunOnFinishedEvent();
    signal.RunOnStepStartedEvent(0);
    EXPECT_TRUE(signal.OnFinished.IsEmpty());
    EXPECT_TRUE(signal.OnStepStarted.IsEmpty());
}

}  // namespace
