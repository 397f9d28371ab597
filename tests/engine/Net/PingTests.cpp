/*
 * Runs Ping against a simulated network driven by a hand-advanced FrameLoop, then against real
 * loopback sockets. In the simulated tests time moves only when AdvanceTime or Step is called, so
 * answers can be pinned to the millisecond. IsDone tells whether a ping has ended, and a negative
 * Time means there is no reply, either not yet or not at all. The network choice and the simulated
 * latency and online state are process-wide, so tests set them and put them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Net/Ping.h"
#include "engine/Net/SimulatedNetwork.h"

using Engine::Loop::FrameLoop;
using Engine::Loop::ScopedCurrentLoop;
using Engine::Net::Ping;
using Engine::Net::SimulatedNetwork;

namespace {

class SimulatedPing : public ::testing::Test {
protected:
    // Selecting the simulation here matters because the real-socket tests switch it off, and Reset
    // drops any latency or offline state another test left.
    void SetUp() override {
        Engine::Net::UseSimulatedNetwork(true);
        SimulatedNetwork::Reset();
    }
    void TearDown() override { SimulatedNetwork::Reset(); }

    // Declaration order matters: _current refers to _loop, so it must be built after it and
    // destroyed before it.
    FrameLoop _loop{true};
    ScopedCurrentLoop _current{_loop};
};

TEST_F(SimulatedPing, AnswersAfterTheLatencyOnTheUnscaledClock) {
    SimulatedNetwork::SetLatencyMs(30);
    _loop.SetTimeScale(0.0F);  // a paused game still sees the network
    Ping ping("1.1.1.1");
    EXPECT_FALSE(ping.IsDone());
    EXPECT_LT(ping.Time(), 0);
    // One millisecond short of the latency: 29 of 30 must still be unanswered, and the next single
    // millisecond completes it.
    _loop.AdvanceTime(29);
    EXPECT_FALSE(ping.IsDone());
    EXPECT_LT(ping.Time(), 0);
    _loop.AdvanceTime(1);
    EXPECT_TRUE(ping.IsDone());
    EXPECT_EQ(ping.Time(), 30);
}

// Even with no latency the answer is not given inside the constructor; a frame has to pass first.
TEST_F(SimulatedPing, ZeroLatencyAnswersOnTheNextFrameWithZero) {
    SimulatedNetwork::SetLatencyMs(0);
    Ping ping("8.8.8.8");
    EXPECT_FALSE(ping.IsDone());
    _loop.Step(1.0 / 60.0);
    EXPECT_TRUE(ping.IsDone());
    EXPECT_EQ(ping.Time(), 0);
}

// The echo's fate is settled when it is sent, so coming back online one millisecond before the
// timeout does not revive it.
TEST_F(SimulatedPing, OfflineNeverAnswersAndFailsAtTheTimeout) {
    SimulatedNetwork::SetOnline(false);
    Ping ping("9.9.9.9");
    _loop.AdvanceTime(Ping::TIMEOUT_MS - 1);
    EXPECT_FALSE(ping.IsDone());
    SimulatedNetwork::SetOnline(true);  // too late for the lost echo
    _loop.AdvanceTime(1);
    EXPECT_TRUE(ping.IsDone());
    EXPECT_LT(ping.Time(), 0);
}

// The first echo was due at 20 ms and the restarted one at 10 + 50 = 60 ms. The clock reads 30 ms
// at the first check and 60 ms at the second, and Time counts from the restart, giving 50 rather
// than 60.
TEST_F(SimulatedPing, RestartAbandonsTheEchoInFlight) {
    SimulatedNetwork::SetLatencyMs(20);
    Ping ping("1.1.1.1");
    _loop.AdvanceTime(10);
    SimulatedNetwork::SetLatencyMs(50);
    ping.Start();
    _loop.AdvanceTime(20);  // the first echo's answer time passes unnoticed
    EXPECT_FALSE(ping.IsDone());
    _loop.AdvanceTime(30);
    EXPECT_EQ(ping.Time(), 50);
}

// Advancing the loop after the reset gives anything still scheduled for the ping a chance to run
// once its owner is gone.
TEST_F(SimulatedPing, DestroyedBeforeTheAnswerLeavesTheLoopSound) {
    auto ping = std::make_unique<Ping>("1.1.1.1");
    ping.reset();
    _loop.AdvanceTime(100);
    SUCCEED();
}

// A malformed address ends the ping at once, with no loop step needed, and a negative latency is
// stored as 0.
TEST_F(SimulatedPing, BadInputIsLoggedAndAnsweredWithNoReply) {
    Engine::Log::Capture log;
    SimulatedNetwork::SetLatencyMs(-5);
    EXPECT_EQ(SimulatedNetwork::LatencyMs(), 0);
    Ping ping("not-an-address");
    EXPECT_TRUE(ping.IsDone());
    EXPECT_LT(ping.Time(), 0);
    EXPECT_TRUE(log.Contains("negative"));
    EXPECT_TRUE(log.Contains("'not-an-address' is not an IPv4 address"));
}

// Real sockets: the outcome depends on the machine (ping_group_range), so
// either a loopback answer or the logged refusal is right; hanging is not.
TEST(RealPing, LoopbackAnswersOrReportsTheRefusal) {
    Engine::Net::UseSimulatedNetwork(false);
    Engine::Log::Capture log;
    // The two seconds beyond the ping's own timeout let a silent network end as a timed-out ping
    // instead of cutting the wait short.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ping::TIMEOUT_MS + 2000);
    Ping first("127.0.0.1");
    Ping second("127.0.0.1");
    while ((!first.IsDone() || !second.IsDone()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    // Restored before the ASSERTs, since a failing ASSERT returns from the test and would leave
    // later tests on real sockets.
    Engine::Net::UseSimulatedNetwork(true);
    ASSERT_TRUE(first.IsDone());
    ASSERT_TRUE(second.IsDone());
    if (first.Time() >= 0) {
        EXPECT_LT(first.Time(), Ping::TIMEOUT_MS);
    } else {
        // Once per process, and maybe already said by an earlier test.
        int refusals = 0;
        for (const auto& line : log.Errors()) refusals += line.find("refuses unprivileged ICMP") != std::string::npos;
        EXPECT_LE(refusals, 1);
        EXPECT_LT(second.Time(), 0);
    }
}

TEST(RealPing, DestroyedOrRestartedInFlightIsSafe) {
    Engine::Net::UseSimulatedNetwork(false);
    { Ping ping("127.0.0.1"); }
    Ping restarted("127.0.0.1");
    restarted.Start();
    restarted.Start();
    Engine::Net::UseSimulatedNetwork(true);
    SUCCEED();
}

}  // namespace
