/*
 * Checks the device clock's calendar arithmetic and how the timer service turns a saved exit time
 * into time away, day changes and a running game clock. The service tests share a fixture whose
 * user record holds the exit time: InitializeAsync reads it and SaveTimers writes it back. A case
 * therefore sets the record, and where needed the device clock, before it initializes the service.
 * The clock is static state, and comparing a stored value with a later Clock::Now() works because
 * the time stands still between the two calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "game/Services/Timer/TimerService.h"
#include "tests/game/Services/Timer/ClockFakes.h"

using Engine::Device::Clock;
using QuorvexGames::Ramfold::Services::Timer::TimerService;

namespace {

TEST(DeviceClock, CalendarTicks) {
    EXPECT_EQ(Clock::FromLocal(1970, 1, 1), Clock::UNIX_EPOCH_TICKS);
    // Ticks count from midnight on the first day of year 1, so the Unix epoch above is a positive
    // offset and not zero.
    EXPECT_EQ(Clock::FromLocal(1, 1, 1), 0);
    // Leap day and year boundary.
    EXPECT_EQ(Clock::FromLocal(2024, 3, 1) - Clock::FromLocal(2024, 2, 28), 2 * Clock::TICKS_PER_DAY);
    // The time of day defaults to midnight, so the last second of 2024 is exactly one second
    // earlier.
    EXPECT_EQ(Clock::FromLocal(2025, 1, 1) - Clock::FromLocal(2024, 12, 31, 23, 59, 59), Clock::TICKS_PER_SECOND);
    EXPECT_EQ(Clock::DatePart(Clock::FromLocal(2024, 5, 6, 23, 59, 59)), Clock::FromLocal(2024, 5, 6));
}

TEST(DeviceClock, RealTimeIsLocalWallClockAndTestsCanPinAndMoveIt) {
    // std::time counts UTC seconds from 1970, so they are scaled to ticks and shifted to the
    // clock's own origin before the comparison.
    const auto utcTicks = Clock::UNIX_EPOCH_TICKS + static_cast<std::int64_t>(std::time(nullptr)) * Clock::TICKS_PER_SECOND;
    // Local offsets stay within a day of UTC.
    EXPECT_LT(std::llabs(Clock::Now() - utcTicks), Clock::TICKS_PER_DAY);
    {
        // The pin lasts until the end of this block; the check after it shows that real time is
        // back. In between, 08:00:00 moved by -30 seconds gives 07:59:30.
        Engine::Device::ScopedClockForTests pinned(Clock::FromLocal(2024, 1, 1, 8, 0, 0));
        EXPECT_EQ(Clock::Now(), Clock::FromLocal(2024, 1, 1, 8, 0, 0));
        Clock::AdvanceForTests(-30.0);
        EXPECT_EQ(Clock::Now(), Clock::FromLocal(2024, 1, 1, 7, 59, 30));
    }
    EXPECT_LT(std::llabs(Clock::Now() - utcTicks), Clock::TICKS_PER_DAY);
}

struct TimerServiceTest : ClockTests::ClockFixtureBase, ::testing::Test {
    std::shared_ptr<ClockTests::FakeUserService> users = ClockTests::FakeUserService::WithRecord();
    std::shared_ptr<TimerService> timer = std::make_shared<TimerService>(users);

    // Hooks the timer to the frame loop after initialization. A failed ASSERT_TRUE leaves just
    // this method: no tick is added, yet the calling test runs on.
    void Start() {
        auto t = timer->InitializeAsync();
        ASSERT_TRUE(t.IsCompletedSuccessfully());
        loop.AddTick([this](float dt) { timer->Tick(dt); });
    }
};

TEST_F(TimerServiceTest, FirstStartHasNoTimeAwayThenTheClockRunsOnUnscaledFrames) {
    int inits = 0;
    // Subscribed before Start because the event is raised during initialization; a later
    // subscriber would miss it.
    auto sub = timer->InitTimersHandler().Subscribe([&] { ++inits; });
    Start();
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(timer->LastExitTimeTicks(), Clock::Now());
    EXPECT_DOUBLE_EQ(timer->GetSecondsSinceLastLogin(), 0.0);
    loop.SetTimeScale(0.0F);  // a paused game still moves the clock
    loop.AdvanceTime(2000, 250);
    // 2000 milliseconds of frames make 2.0 seconds. The tolerance covers rounding, since the frame
    // times arrive as floats.
    EXPECT_NEAR(timer->GetSecondsSinceLastLogin(), 2.0, 1e-6);
    EXPECT_EQ(timer->GetCurrentDateTime().Ticks, timer->CurrentTimeTicks());
}

TEST_F(TimerServiceTest, TimeAwayIsNeverNegative) {
    struct Case {
        double exitOffsetSeconds;  // exit time relative to the device time at start
        double expectedAway;
    };
    // An exit 120 seconds ago gives 120. An exit an hour ahead, as after the device clock was set
    // back, would give -3600 and is held at 0. The same service is initialized again for each
    // case, so time away must be worked out afresh and not added up.
    for (const Case c : {Case{-120.0, 120.0}, Case{0.0, 0.0}, Case{+3600.0, 0.0}}) {
        users->data->SetLastExitTimeTicks(Clock::Now() +
                                          static_cast<std::int64_t>(c.exitOffsetSeconds * Clock::TICKS_PER_SECOND));
        auto t = timer->InitializeAsync();
        EXPECT_DOUBLE_EQ(timer->GetSecondsSinceLastLogin(), c.expectedAway) << c.exitOffsetSeconds;
    }
}

// A saved exit time the calendar cannot hold (a damaged or edited record) would overflow the
// time away; it is reported and the start counts as one without time away.
TEST_F(TimerServiceTest, ASavedExitOutsideTheClocksRangeCountsAsNow) {
    // Year 9999 is the last one in range, so its final tick lies one before the start of year
    // 10000.
    const std::int64_t LAST_TICK = Clock::FromLocal(10000, 1, 1) - 1;
    for (const std::int64_t saved : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, LAST_TICK + 1,
                                     std::numeric_limits<std::int64_t>::max()}) {
        // Emptied for each value, so the single error counted below belongs to this one.
        log.Clear();
        users->data->SetLastExitTimeTicks(saved);
        auto t = timer->InitializeAsync();
        ASSERT_EQ(log.Errors().size(), 1U) << saved;
        EXPECT_NE(log.Errors()[0].find("outside the clock's range"), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(timer->LastExitTimeTicks(), Clock::Now()) << saved;
        EXPECT_DOUBLE_EQ(timer->GetSecondsSinceLastLogin(), 0.0) << saved;
        EXPECT_FALSE(timer->IsNewDayStarted()) << saved;
    }
    // The ends of the range are times like any other.
    for (const std::int64_t saved : {std::int64_t{1}, LAST_TICK}) {
        log.Clear();
        users->data->SetLastExitTimeTicks(saved);
        auto t = timer->InitializeAsync();
        EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << saved;
        EXPECT_EQ(timer->LastExitTimeTicks(), saved);
    }
}

TEST_F(TimerServiceTest, NewDayAndSecondsUntilMidnight) {
    struct Case {
        std::int64_t exit;
        std::int64_t now;
        bool newDay;
        double untilMidnight;
    };
    // Whether a day is new depends on the dates, not on the time passed: 23:50 to 00:10 is 20
    // minutes and counts, while 00:10 to 23:59:30 is almost a full day and does not. From 00:10
    // there are 23 h 50 min, or 85800 seconds, left until midnight.
    const Case cases[] = {
        {Clock::FromLocal(2024, 3, 9, 23, 50), Clock::FromLocal(2024, 3, 10, 0, 10), true, 23 * 3600.0 + 50 * 60.0},
        {Clock::FromLocal(2024, 3, 10, 0, 10), Clock::FromLocal(2024, 3, 10, 23, 59, 30), false, 30.0},
        {Clock::FromLocal(2024, 12, 31, 12, 0), Clock::FromLocal(2025, 1, 1, 12, 0), true, 12 * 3600.0},
        // Clock turned back past midnight: not a new day.
        {Clock::FromLocal(2024, 3, 11, 0, 5), Clock::FromLocal(2024, 3, 10, 23, 0), false, 3600.0},
    };
    for (const auto& c : cases) {
        Clock::SetForTests(c.now);
        users->data->SetLastExitTimeTicks(c.exit);
        auto t = timer->InitializeAsync();
        EXPECT_EQ(timer->IsNewDayStarted(), c.newDay);
        EXPECT_DOUBLE_EQ(timer->GetSecondsUntilNextDayStarts(), c.untilMidnight);
    }
}

TEST_F(TimerServiceTest, SaveStoresTheDeviceTimeNotTheGameClock) {
    Start();
    int saves = 0;
    auto sub = timer->SaveTimersHandler().Subscribe([&] { ++saves; });
    loop.AdvanceTime(1000);
    // Moves the device clock without a frame, so the game clock falls behind it and the saved
    // value shows which of the two was stored.
    Clock::AdvanceForTests(500.0);
    timer->SaveTimers();
    EXPECT_EQ(users->data->LastExitTimeTicks(), Clock::Now());
    EXPECT_EQ(saves, 1);

    users->data.reset();  // no record yet: still tells the timers
    timer->SaveTimers();
    EXPECT_EQ(saves, 2);
}

TEST_F(TimerServiceTest, RestartReadsTheTimeAwayFromTheSavedExit) {
    Start();
    timer->SaveTimers();
    Clock::AdvanceForTests(90.0);
    // Initializing the same service again plays the part of a restart; the 90 seconds come from
    // the exit time that SaveTimers put in the record.
    auto t = timer->InitializeAsync();
    EXPECT_DOUBLE_EQ(timer->GetSecondsSinceLastLogin(), 90.0);
}

}  // namespace
