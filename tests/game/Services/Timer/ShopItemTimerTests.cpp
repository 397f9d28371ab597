/*
 * Drives ShopItemTimer through restoring, counting down, pausing and disposal against a pinned
 * clock and an in-memory record. The usual order is to write a saved cooldown, start TimerService
 * so that it works out the time away, and then construct the timer, which subtracts that time.
 * SaveTimers sends the remaining seconds back to the record, where the tests read them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/Services/Timer/ShopItemTimer.h"
#include "game/Services/Timer/TimerService.h"
#include "tests/game/Services/Timer/ClockFakes.h"

using Engine::Device::Clock;
using QuorvexGames::Ramfold::Services::Timer::Duration;
using QuorvexGames::Ramfold::Services::Timer::ShopItemTimer;
using QuorvexGames::Ramfold::Services::Timer::TimerService;

namespace {

// The fixture base comes before the gtest base so the clock is already pinned when the members are
// built. Users precedes clockService because the service is constructed from it.
struct ShopItemTimerTest : ClockTests::ClockFixtureBase, ::testing::Test {
    std::shared_ptr<ClockTests::FakeUserService> users = ClockTests::FakeUserService::WithRecord();
    std::shared_ptr<TimerService> clockService = std::make_shared<TimerService>(users);

    auto& Limits(const std::string& id) { return users->data->Profile()->ShopItems()->Get(id); }
    // Starts the clock with the given time away since a saved exit.
    void StartClockAfter(double awaySeconds) {
        // The exit time is placed in the past instead of moving the clock: 40 seconds away stores
        // now minus 40 times the ticks per second. The tests read results right after this call,
        // so initialization has to finish within it.
        users->data->SetLastExitTimeTicks(Clock::Now() - static_cast<std::int64_t>(awaySeconds * Clock::TICKS_PER_SECOND));
        auto t = clockService->InitializeAsync();
    }
};

TEST_F(ShopItemTimerTest, RestoresTheSavedCooldownMinusTheTimeAway) {
    struct Case {
        std::int64_t saved;
        double away;
        float expectedLeft;
        bool available;
    };
    // 100 saved seconds minus 40 away leaves 60, and 300 away stops at 0 instead of going to -200.
    // The 600-second interval must not show up in the results, since it applies only to a newly
    // started cooldown.
    for (const Case c : {Case{100, 40.0, 60.0F, false}, Case{100, 0.0, 100.0F, false}, Case{100, 300.0, 0.0F, true},
                         Case{0, 10.0, 0.0F, true}}) {
        Limits("7").CooldownTimestamp = c.saved;
        StartClockAfter(c.away);
        ShopItemTimer item(7, 600.0F, clockService, users);
        EXPECT_FLOAT_EQ(static_cast<float>(item.GetTimeLeftToRestore().count()), c.expectedLeft) << c.saved << " " << c.away;
        EXPECT_EQ(item.IsItemAvailable(), c.available);
    }
}

// A saved cooldown longer than the calendar would end beyond the clock's range (and no longer
// fits the saved integer once counted as float seconds): reported, and the item is available.
TEST_F(ShopItemTimerTest, ASavedCooldownBeyondTheClocksRangeEndsNow) {
    Limits("7").CooldownTimestamp = std::numeric_limits<std::int64_t>::max();
    StartClockAfter(10.0);
    ShopItemTimer item(7, 600.0F, clockService, users);
    EXPECT_TRUE(item.IsItemAvailable());
    ASSERT_EQ(log.Errors().size(), 1U);
    EXPECT_NE(log.Errors()[0].find("outside the clock's range"), std::string::npos) << log.Errors()[0];
    clockService->SaveTimers();
    // Saving replaces the oversized value with 0, so the next start does not meet it again.
    EXPECT_EQ(Limits("7").CooldownTimestamp, 0);
}

TEST_F(ShopItemTimerTest, AnItemWithoutLimitsStaysAvailableAndGetsAnEntryOnSave) {
    StartClockAfter(50.0);
    ShopItemTimer item(3, 100.7F, clockService, users);
    EXPECT_TRUE(item.IsItemAvailable());
    // Building a timer alone must not write to the record. Presence is asked with HasItem before
    // Limits is used for this id, which keeps the lookup itself out of the result.
    EXPECT_FALSE(users->data->Profile()->ShopItems()->HasItem("3"));
    item.StartTimer();
    clockService->SaveTimers();
    ASSERT_TRUE(users->data->Profile()->ShopItems()->HasItem("3"));
    EXPECT_EQ(Limits("3").CooldownTimestamp, 100);  // truncated to whole seconds
}

TEST_F(ShopItemTimerTest, CountsDownAndEndsExactlyOnZero) {
    StartClockAfter(0.0);
    // 0.5 and 0.25 are exact in binary, so two ticks reach 0 without rounding error and test the
    // boundary itself.
    ShopItemTimer item(1, 0.5F, clockService, users);
    std::vector<double> left;
    int changes = 0;
    auto a = item.TimeRestoreLeft().Subscribe([&](Duration d) { left.push_back(d.count()); });
    auto b = item.ItemAvailableStatusChanged().Subscribe([&] { ++changes; });

    item.StartTimer();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(item.IsItemAvailable());
    item.Tick(0.25F);
    item.Tick(0.25F);  // lands on 0 exactly
    // Two values for two ticks: StartTimer changes availability but publishes no remaining time.
    EXPECT_EQ(left, (std::vector<double>{0.25, 0.0}));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(item.IsItemAvailable());
    item.Tick(0.25F);  // available: not counting
    EXPECT_EQ(left.size(), 2U);

    item.StartTimer();
    item.Tick(0.4F);
    item.Tick(0.4F);  // overshoot is clamped
    // The second round adds one change at the start and one at the end, making 4. The ticks total
    // 0.8 against an interval of 0.5, so without the clamp the remainder would be about -0.3.
    EXPECT_EQ(changes, 4);
    EXPECT_DOUBLE_EQ(item.GetTimeLeftToRestore().count(), 0.0);
}

TEST_F(ShopItemTimerTest, PauseAndResumeCarryTheCooldownAcrossTheTimeAway) {
    StartClockAfter(0.0);
    ShopItemTimer item(5, 100.0F, clockService, users);
    int changes = 0;
    auto sub = item.ItemAvailableStatusChanged().Subscribe([&] { ++changes; });
    item.StartTimer();
    item.SetNewInterval(5.0F);  // a running cooldown keeps its length
    EXPECT_FLOAT_EQ(static_cast<float>(item.GetTimeLeftToRestore().count()), 100.0F);

    // Each round saves, moves the clock and initializes again on the same live timer, as a pause
    // and resume would. Here 100 seconds minus 30 away leaves 70, and availability does not
    // change, so no event is raised.
    clockService->SaveTimers();
    Clock::AdvanceForTests(30.0);
    auto resume = clockService->InitializeAsync();
    EXPECT_FLOAT_EQ(static_cast<float>(item.GetTimeLeftToRestore().count()), 70.0F);
    EXPECT_EQ(changes, 1);

    // Clock turned back while away: no progress, not a longer cooldown either.
    clockService->SaveTimers();
    Clock::AdvanceForTests(-3600.0);
    auto back = clockService->InitializeAsync();
    EXPECT_FLOAT_EQ(static_cast<float>(item.GetTimeLeftToRestore().count()), 70.0F);

    // Ran out while away: the shop learns the item is available again.
    clockService->SaveTimers();
    Clock::AdvanceForTests(500.0);
    auto later = clockService->InitializeAsync();
    EXPECT_TRUE(item.IsItemAvailable());
    // The 70 seconds left are used up by 500 away, which raises the second change; the first came
    // from StartTimer.
    EXPECT_EQ(changes, 2);
}

TEST_F(ShopItemTimerTest, ADisposedTimerNoLongerSaves) {
    StartClockAfter(0.0);
    // Held by pointer so the test can destroy the timer while the service lives on, and check
    // disposal and destruction separately.
    auto item = std::make_unique<ShopItemTimer>(9, 60.0F, clockService, users);
    item->StartTimer();
    item->Dispose();
    clockService->SaveTimers();
    // Dispose comes before the save, so the running 60 seconds never reach the record and no entry
    // appears.
    EXPECT_FALSE(users->data->Profile()->ShopItems()->HasItem("9"));
    item.reset();
    clockService->SaveTimers();  // a destroyed timer left no handler behind
    EXPECT_EQ(clockService->SaveTimersHandler().Count(), 0U);
}

}  // namespace
