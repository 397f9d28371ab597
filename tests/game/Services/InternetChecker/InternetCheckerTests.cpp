#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Net/SimulatedNetwork.h"
#include "engine/Tasks/Task.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/InternetChecker/InternetChecker.h"

using Engine::Net::SimulatedNetwork;
using Engine::Tasks::Task;
using QuorvexGames::Ramfold::DebugManager;
using QuorvexGames::Ramfold::Services::InternetChecker::InternetChecker;

namespace {

const char* const DOWN_LINE = "  Internet => is not available ";
const char* const UP_LINE = "  Internet => is available ";

class InternetCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Net::UseSimulatedNetwork(true);
        SimulatedNetwork::Reset();
        DebugManager::EnableLogs = true;
        _subscription = _checker->InternetStatus().Subscribe([this](bool usable) { _events.push_back(usable); });
    }
    void TearDown() override {
        _checker->Dispose();
        DebugManager::EnableLogs = _logs;
        SimulatedNetwork::Reset();
    }

    // Starts the checker on a working network and lets the start-up finish.
    void StartOnline() {
        auto init = _checker->InitializeAsync();
        _loop.AdvanceFrames(3);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    // Runs one check to its decision.
    void Check(int budget) {
        auto check = _checker->CheckInternet(budget);
        _loop.AdvanceTime(2100);
        ASSERT_TRUE(check.IsCompletedSuccessfully());
    }
    std::vector<std::string> StatusLines() const {
        std::vector<std::string> lines;
        for (const auto& line : _log.Infos()) {
            if (line.find("Internet => is") != std::string::npos) lines.push_back(line);
        }
        return lines;
    }

    bool _logs = DebugManager::EnableLogs;
    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture _log;
    std::shared_ptr<InternetChecker> _checker = std::make_shared<InternetChecker>("1.1.1.1", "8.8.8.8", "9.9.9.9");
    std::vector<bool> _events;
    Engine::Reactive::Event<bool>::Subscription _subscription;
};

TEST_F(InternetCheckerTest, StartsAsAServiceWithoutNetworkWait) {
    EXPECT_EQ(_checker->ClassName(), "InternetChecker");
    EXPECT_FALSE(_checker->IsNeedCheckInternet());
}

TEST_F(InternetCheckerTest, OnlineStartUpEndsOneFrameAfterTheAnswerAndRaisesNothing) {
    auto init = _checker->InitializeAsync();
    EXPECT_TRUE(_checker->IsAvailable());
    _loop.AdvanceFrames(1);  // the pings answer after 12 ms of simulated latency
    EXPECT_FALSE(init.IsCompleted());
    _loop.AdvanceFrames(2);
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    _loop.AdvanceTime(20000);  // periodic checks that keep finding the network
    EXPECT_TRUE(_checker->IsAvailable());
    EXPECT_TRUE(_events.empty());
    EXPECT_TRUE(StatusLines().empty());
}

TEST_F(InternetCheckerTest, StartingWithoutNetworkCompletesThenTheFollowUpReportsIt) {
    SimulatedNetwork::SetOnline(false);
    auto init = _checker->InitializeAsync();
    _loop.AdvanceTime(1990);
    EXPECT_FALSE(init.IsCompleted());
    _loop.AdvanceTime(50);
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(_checker->IsAvailable());  // one failure is within the budget of 2
    EXPECT_TRUE(_events.empty());

    // 100 ms later the follow-up check starts and needs its 2 s to fail.
    _loop.AdvanceTime(2000);
    EXPECT_TRUE(_events.empty());
    _loop.AdvanceTime(150);
    EXPECT_EQ(_events, std::vector<bool>{false});
    EXPECT_FALSE(_checker->IsAvailable());
    EXPECT_FALSE(_checker->IsInternetAvailable());
    EXPECT_EQ(StatusLines(), std::vector<std::string>{DOWN_LINE});
}

// The four states of status and latch, walked through the periodic check.
TEST_F(InternetCheckerTest, StatusAndRetryLatchWalkThroughTheirStates) {
    StartOnline();
    // usable -> down: the periodic check fails twice in a row.
    SimulatedNetwork::SetOnline(false);
    _loop.AdvanceTime(5000 + 2000 + 100 + 2100);
    EXPECT_EQ(_events, std::vector<bool>{false});
    EXPECT_FALSE(_checker->IsInternetAvailable());

    // down -> back, waiting for retry: the status returns, the latch keeps it unusable.
    SimulatedNetwork::SetOnline(true);
    _loop.AdvanceTime(5000);
    EXPECT_EQ(_events, (std::vector<bool>{false, false}));
    EXPECT_TRUE(_checker->IsInternetAvailable());
    EXPECT_FALSE(_checker->IsAvailable());
    EXPECT_EQ(StatusLines(), (std::vector<std::string>{DOWN_LINE, UP_LINE}));

    // back -> usable: the user's retry.
    _checker->SetRetryInternetAvailability(true);
    EXPECT_EQ(_events.back(), true);
    EXPECT_TRUE(_checker->IsAvailable());

    // usable -> down, then the retry pressed while still down: the event says false.
    _events.clear();
    SimulatedNetwork::SetOnline(false);
    Check(0);
    EXPECT_EQ(_events, std::vector<bool>{false});
    _checker->SetRetryInternetAvailability(true);
    EXPECT_EQ(_events, (std::vector<bool>{false, false}));
    EXPECT_FALSE(_checker->IsAvailable());

    // down, retry pressed -> down: the latch is cleared again without an event.
    Check(0);
    EXPECT_EQ(_events.size(), 2U);
    SimulatedNetwork::SetOnline(true);
    Check(0);
    EXPECT_EQ(_events.back(), false);  // back, but the latch was cleared again
    EXPECT_FALSE(_checker->IsAvailable());

    // down, retry pressed -> usable once a check succeeds.
    SimulatedNetwork::SetOnline(false);
    Check(0);
    _checker->SetRetryInternetAvailability(true);
    SimulatedNetwork::SetOnline(true);
    _events.clear();
    Check(0);
    EXPECT_EQ(_events, std::vector<bool>{true});
    EXPECT_TRUE(_checker->IsAvailable());
}

TEST_F(InternetCheckerTest, RetryBudgetDecidesWhenTheStatusDrops) {
    StartOnline();
    SimulatedNetwork::SetOnline(false);
    // Budget 2: a single failure keeps the status; the follow-up is what drops it.
    auto first = _checker->CheckInternet(2);
    _loop.AdvanceTime(2050);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(_checker->IsInternetAvailable());
    EXPECT_TRUE(_events.empty());
    // A success in between resets the failure count.
    SimulatedNetwork::SetOnline(true);
    _loop.AdvanceTime(100 + 50);
    SimulatedNetwork::SetOnline(false);
    Check(2);
    EXPECT_TRUE(_checker->IsInternetAvailable());
    // Budget 0: one failure is already enough.
    Check(0);
    EXPECT_EQ(_events, std::vector<bool>{false});
    EXPECT_FALSE(_checker->IsAvailable());
}

TEST_F(InternetCheckerTest, ReplyInZeroMillisecondsCountsAsReachable) {
    StartOnline();
    SimulatedNetwork::SetOnline(false);
    Check(0);
    ASSERT_FALSE(_checker->IsInternetAvailable());

    SimulatedNetwork::SetOnline(true);
    SimulatedNetwork::SetLatencyMs(0);
    auto check = _checker->CheckInternet(0);
    _loop.AdvanceFrames(1);  // the answer ends the poll at once
    ASSERT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_TRUE(_checker->IsInternetAvailable());
    EXPECT_EQ(StatusLines().back(), UP_LINE);
}

TEST_F(InternetCheckerTest, CheckWhileOneRunsEndsAtOnceAndTheRunningOneDecides) {
    StartOnline();
    SimulatedNetwork::SetOnline(false);
    auto running = _checker->CheckInternet(0);
    auto second = _checker->CheckInternet(0);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(running.IsCompleted());
    _loop.AdvanceTime(2100);
    EXPECT_TRUE(running.IsCompleted());
    EXPECT_EQ(_events, std::vector<bool>{false});
}

TEST_F(InternetCheckerTest, RetryPressAlwaysRaisesEvenWhenNothingChanged) {
    StartOnline();
    _checker->SetRetryInternetAvailability(true);
    _checker->SetRetryInternetAvailability(true);
    EXPECT_EQ(_events, (std::vector<bool>{true, true}));
    _checker->SetRetryInternetAvailability(false);
    EXPECT_EQ(_events.back(), false);
    EXPECT_FALSE(_checker->IsAvailable());
    EXPECT_TRUE(_checker->IsInternetAvailable());
}

TEST_F(InternetCheckerTest, StartUpWaitsForTheRetryWhenTheLatchIsCleared) {
    SimulatedNetwork::SetOnline(false);
    auto init = _checker->InitializeAsync();
    // The first check fails once; before start-up sees IsAvailable the latch is cleared.
    _loop.AdvanceTime(1990);
    _checker->SetRetryInternetAvailability(false);
    SimulatedNetwork::SetOnline(true);  // the follow-up succeeds, the latch stays cleared
    _loop.AdvanceTime(3000);
    EXPECT_TRUE(_checker->IsInternetAvailable());
    EXPECT_FALSE(init.IsCompleted());
    _checker->SetRetryInternetAvailability(true);  // status still true from the start
    _loop.AdvanceFrames(1);
    EXPECT_TRUE(init.IsCompletedSuccessfully());
}

TEST_F(InternetCheckerTest, DisposedCheckerDecidesNothingAndCanBeFreedMidCheck) {
    SimulatedNetwork::SetOnline(false);
    Task<void> init = _checker->InitializeAsync();
    _loop.AdvanceTime(500);
    _checker->Dispose();
    _subscription.Dispose();
    _checker.reset();  // running poll and start-up wait must not touch it again
    _loop.AdvanceTime(20000);
    EXPECT_TRUE(_events.empty());
    EXPECT_TRUE(StatusLines().empty());
    _checker = std::make_shared<InternetChecker>("1.1.1.1", "8.8.8.8", "9.9.9.9");
}

}  // namespace
