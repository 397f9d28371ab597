/*
 * Checks how a saved flock is refilled from the time away and from running frames, with fake
 * users, configs and levels around a real TimerService. Prepare writes the saved amount, countdown
 * and exit time, then wires the objects and starts the clock; Start also runs the regenerator's
 * own start-up. From there tests advance the loop for play, or call Pause and ResumeAfter, which
 * reach the regenerator through the clock's save and init events. Results are read from the
 * wallet, the countdown values and the balance reports.
 */
#include <gtest/gtest.h>

#include "tests/game/Services/ProgressionFakes.h"

#include <memory>
#include <vector>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/SheepRegenerator/SheepRegenerator.h"
#include "game/Services/Timer/TimerService.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "tests/game/Services/Timer/ClockFakes.h"

using Engine::Device::Clock;
using QuorvexGames::Ramfold::DebugManager;
using namespace QuorvexGames::Ramfold::Services;

namespace {

// A sheep record whose interval and refill size a test chooses; the other values are fixed and
// play no part in the checks.
class SheepConfig final : public Configs::ISheepConfig {
public:
    SheepConfig(int minutes, int amount) : minutes(minutes), amount(amount) {}
    int minutes;
    int amount;
    int MinutesForSheep() const override { return minutes; }
    int CoinsForSheep() const override { return 10; }
    int SheepAmountForAds() const override { return 1; }
    int MaxAdsPerDay() const override { return 3; }
    int TimerSheepAmount() const override { return amount; }
};

// Answers with the record in sheep, or with null when a test sets none, and keeps the levels it
// was asked for.
class FakeConfigService final : public Configs::IConfigService {
public:
    std::shared_ptr<Configs::ISheepConfig> sheep;
    std::vector<int> requestedLevels;
    int answerDelayMs = 0;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "ConfigService"; }
    Engine::Tasks::Task<void> InitializeAsync() override { co_return; }
    Engine::Tasks::Task<bool> RefreshConfigurations() override { co_return true; }
    Engine::Tasks::Task<bool> RefreshBattlefieldConfigurations() override { co_return true; }
    Engine::Tasks::Task<std::shared_ptr<void>> GetConfigObject(std::type_index type, int level) override {
        requestedLevels.push_back(level);
        // With a delay the request is still open when InitializeAsync returns, which lets a test
        // dispose the regenerator during its start-up.
        if (answerDelayMs > 0) {
            auto wait = Engine::Tasks::Delay(answerDelayMs);
            co_await std::move(wait);
        }
        // The pointer is stored as ISheepConfig, so the void pointer made from it can be cast back
        // to that interface.
        if (type == std::type_index(typeid(Configs::ISheepConfig))) co_return sheep;
        co_return nullptr;
    }
};

using FakeLevelService = ProgressionFakes::StubLevelService;

// Records each report with the flock amount it saw.
class RecordingListener final : public User::IUserDataEventListener {
public:
    // The flock amount is read at the moment of the report, so a test can tell whether the sheep
    // were credited before the report was made.
    struct Report {
        Configs::RewardTypeId type;
        User::BalanceChangeReason reason;
        std::string source;
        int flock;
    };
    // Must be set before the first report, because BalanceChanged reads the wallet through it;
    // Prepare does so.
    std::shared_ptr<ClockTests::FakeUserService> users;
    std::vector<Report> reports;
    Engine::Reactive::Event<const User::CurrencyData&> currency;
    Engine::Reactive::Event<int> level;
    Engine::Reactive::Event<const User::CurrencyData&>& CurrencyChanged() override { return currency; }
    Engine::Reactive::Event<int>& LevelChanged() override { return level; }
    void BalanceChanged(Configs::RewardTypeId type, User::BalanceChangeReason reason,
                        const std::string& source) override {
        reports.push_back({type, reason, source, users->data->Profile()->Energy()->GetAmount()});
    }
    void BoosterBalanceChanged(int, User::BalanceChangeReason, int, const std::string&) override {}
    User::CachedUserData UserData() const override { return {}; }
    void Initialize() override {}
    void Dispose() override {}
};

// The clock base supplies the loop and the log capture and is built before the members declared
// here.
struct SheepRegeneratorTest : ClockTests::ClockFixtureBase, ::testing::Test {
    std::shared_ptr<ClockTests::FakeUserService> users;
    std::shared_ptr<FakeConfigService> configs = std::make_shared<FakeConfigService>();
    std::shared_ptr<FakeLevelService> levels = std::make_shared<FakeLevelService>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<Timer::TimerService> clockService;
    std::shared_ptr<SheepRegenerator::SheepRegenerator> regenerator;
    std::vector<double> countdown;
    // Held as a member so that the countdown is recorded for the whole test.
    Engine::Reactive::Event<SheepRegenerator::Duration>::Subscription countdownSub;
    bool logsWere = DebugManager::EnableLogs;

    SheepRegeneratorTest() { DebugManager::EnableLogs = true; }
    ~SheepRegeneratorTest() override { DebugManager::EnableLogs = logsWere; }

    // Looks the wallet up afresh, so it stays right after Prepare replaces the users.
    std::shared_ptr<User::Wallets::WalletRegenerateInt> Flock() { return users->data->Profile()->Energy(); }

    // A saved flock and the time since its exit; the clock started and both ticked as the main scene does.
    void Prepare(int sheep, int limit, float timerLeft, double awaySeconds, int minutes = 5, int amount = 1) {
        users = ClockTests::FakeUserService::WithRecord(sheep, limit);
        listener->users = users;
        Flock()->SetTimeLeft(timerLeft);
        // A negative time away puts the saved exit into the future, which is how a clock turned
        // back is set up.
        users->data->SetLastExitTimeTicks(Clock::Now() - static_cast<std::int64_t>(awaySeconds * Clock::TICKS_PER_SECOND));
        configs->sheep = std::make_shared<SheepConfig>(minutes, amount);
        clockService = std::make_shared<Timer::TimerService>(users);
        regenerator = std::make_shared<SheepRegenerator::SheepRegenerator>(users, configs, levels, clockService, listener);
        // The clock is started before the regenerator, whose start-up is left to the caller.
        auto clockStart = clockService->InitializeAsync();
        countdownSub = regenerator->TimeUntilNextRegenerationChanged().Subscribe(
            [this](SheepRegenerator::Duration d) { countdown.push_back(d.count()); });
        // The clock ticks before the regenerator within a frame.
        loop.AddTick([this](float dt) {
            clockService->Tick(dt);
            regenerator->Tick(dt);
        });
    }
    // Expects the start-up to complete inside the call, which holds as long as answerDelayMs is
    // zero.
    void Start(int sheep, int limit, float timerLeft, double awaySeconds, int minutes = 5, int amount = 1) {
        Prepare(sheep, limit, timerLeft, awaySeconds, minutes, amount);
        auto start = regenerator->InitializeAsync();
        ASSERT_TRUE(start.IsCompletedSuccessfully());
    }
    double Left() const { return regenerator->GetTimeUntilNextRegeneration().count(); }
    // Saving the timers is what the clock does on a pause; the regenerator writes its countdown in
    // answer.
    void Pause() { clockService->SaveTimers(); }
    void ResumeAfter(double seconds) {
        // The device clock jumps without any frame, as it does for a suspended app, and the clock
        // service then starts again to hand out the time away.
        Clock::AdvanceForTests(seconds);
        auto t = clockService->InitializeAsync();
    }
};

// The loop is not advanced in this test, so the results come from the start-up alone.
TEST_F(SheepRegeneratorTest, OfflineRefillAndCountdownAfterTheTimeAway) {
    struct Case {
        const char* name;
        int sheep, limit;
        float left;
        double away;
        int amount;
        int expectedSheep;
        double expectedLeft;
        // A refill from the time away is one report however many sheep it adds, and none when the
        // flock stays the same.
        std::size_t reports;
    };
    // With an interval of 300 s, 150 s away and 100 s left give one sheep and 300 - 50 = 250 s.
    // 1000 s away hold three whole intervals, so 5 becomes 8, and the 900 s after the first due
    // time leave a full countdown. At two per refill the same time gives 5 + 6 = 11, cut to 10.
    const Case cases[] = {
        {"not due", 5, 20, 100.0F, 50.0, 1, 5, 50.0, 0},
        {"one due, less than an interval away", 5, 20, 100.0F, 150.0, 1, 6, 250.0, 1},
        {"whole intervals only", 5, 20, 100.0F, 1000.0, 1, 8, 300.0, 1},
        {"two per refill, capped at the limit", 5, 10, 100.0F, 1000.0, 2, 10, 300.0, 1},
        {"above the limit at exit (bought or rewarded): kept", 25, 20, 100.0F, 1000.0, 1, 25, 300.0, 0},
        {"full at exit: nothing to add", 10, 10, 0.0F, 100.0, 1, 10, 300.0, 0},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the log check after the loop sees the last case alone.
        log.Clear();
        listener->reports.clear();
        Start(c.sheep, c.limit, c.left, c.away, 5, c.amount);
        EXPECT_EQ(Flock()->GetAmount(), c.expectedSheep) << c.name;
        EXPECT_NEAR(Left(), c.expectedLeft, 1e-3) << c.name;
        ASSERT_EQ(listener->reports.size(), c.reports) << c.name;
        for (const auto& r : listener->reports) {
            EXPECT_EQ(r.type, Configs::RewardTypeId::Sheep);
            EXPECT_EQ(r.reason, User::BalanceChangeReason::ByTimer);
            EXPECT_EQ(r.source, "SheepRegenerator");
        }
    }
    // The first request, made at the first start-up, asks for level 0.
    EXPECT_EQ(configs->requestedLevels.front(), 0);
    // The capped full-flock case is still logged with the count that was due.
    EXPECT_TRUE(log.Contains("Sheeps generated while you sleep => 1"));
}

TEST_F(SheepRegeneratorTest, RunningCountdownRefillsAndRestsWhileFull) {
    Start(8, 10, 30.0F, 0.0, /*minutes*/ 1, /*amount*/ 1);
    // Thirty seconds in frames of half a second make 60 frames, and thus the 60 countdown values
    // expected below.
    loop.AdvanceTime(30000, 500);
    EXPECT_EQ(Flock()->GetAmount(), 9);
    ASSERT_EQ(listener->reports.size(), 1U);
    // The report already sees the new amount, so the wallet is changed before the listener is
    // told.
    EXPECT_EQ(listener->reports[0].flock, 9);
    EXPECT_EQ(countdown.size(), 60U);
    EXPECT_NEAR(Left(), 60.0, 1e-3);

    loop.AdvanceTime(60000, 500);
    EXPECT_EQ(Flock()->GetAmount(), 10);
    // The flock has just become full; from here the number of countdown values must stand still.
    const auto raised = countdown.size();
    loop.AdvanceTime(120000, 500);  // full: no countdown, no refill
    EXPECT_EQ(countdown.size(), raised);
    EXPECT_EQ(Flock()->GetAmount(), 10);
    // A write of the record while full saves no countdown and leaves the resting one alone.
    users->saving.Raise();
    // The countdown rests at the full interval in memory, but a full flock is saved with zero.
    EXPECT_FLOAT_EQ(Flock()->GetTimeLeft(), 0.0F);

    // A match takes sheep: counting resumes from the full interval.
    ASSERT_TRUE(Flock()->TrySubtract(3));
    loop.AdvanceTime(500, 500);
    EXPECT_NEAR(countdown.back(), 59.5, 1e-3);
}

TEST_F(SheepRegeneratorTest, ARefillCutAtTheLimitIsStillReported) {
    // Three sheep are due with room for one, so 9 becomes 10 and not 12, and the report is made
    // once with the amount after the cut.
    Start(9, 10, 1.0F, 0.0, 1, /*amount*/ 3);
    loop.AdvanceTime(1000, 500);
    EXPECT_EQ(Flock()->GetAmount(), 10);
    ASSERT_EQ(listener->reports.size(), 1U);
    EXPECT_EQ(listener->reports[0].flock, 10);
}

TEST_F(SheepRegeneratorTest, PauseStopsCountingAndResumeCreditsTheTimeAway) {
    Start(5, 10, 200.0F, 0.0);
    // Twenty frames of half a second take the countdown from 200 to 190.
    loop.AdvanceTime(10000, 500);
    EXPECT_NEAR(Left(), 190.0, 1e-3);

    Pause();
    // The pause writes the running value into the wallet, from where it can be saved.
    EXPECT_FLOAT_EQ(Flock()->GetTimeLeft(), 190.0F);
    loop.AdvanceTime(5000, 500);  // suspended frames do not count
    EXPECT_NEAR(Left(), 190.0, 1e-3);

    // 100 s away are less than the 190 s left, so they shorten the countdown to 90 and add no
    // sheep.
    ResumeAfter(100.0);
    EXPECT_NEAR(Left(), 90.0, 1e-3);
    EXPECT_EQ(Flock()->GetAmount(), 5);

    Pause();
    ResumeAfter(400.0);  // 90 s to the first refill, then one whole interval
    EXPECT_EQ(Flock()->GetAmount(), 6);
    // 400 - 90 = 310 s lie past the first due time, 10 s of them in the interval now running,
    // which leaves 290.
    EXPECT_NEAR(Left(), 300.0 - std::fmod(310.0, 300.0), 1e-3);
}

// A flock at its limit has no refill pending, so zero is saved and not the resting full interval.
TEST_F(SheepRegeneratorTest, AFullFlockSavesNoCountdown) {
    Start(10, 10, 0.0F, 0.0);
    Pause();
    EXPECT_FLOAT_EQ(Flock()->GetTimeLeft(), 0.0F);
}

TEST_F(SheepRegeneratorTest, AClockTurnedBackGivesNoRefillAndNoProgress) {
    // A negative time away counts as none: no sheep, and the countdown stays at 100.
    Start(5, 10, 100.0F, -5000.0);  // the saved exit lies in the future
    EXPECT_EQ(Flock()->GetAmount(), 5);
    EXPECT_NEAR(Left(), 100.0, 1e-3);

    Pause();
    // The same rule on a resume, here with the device clock set back by a whole day.
    ResumeAfter(-86400.0);
    EXPECT_EQ(Flock()->GetAmount(), 5);
    EXPECT_NEAR(Left(), 100.0, 1e-3);
    EXPECT_TRUE(listener->reports.empty());
}

TEST_F(SheepRegeneratorTest, AnIntervalOfZeroIsAConfigurationErrorNotARefillEveryFrame) {
    // Without the error check, an interval of zero would be due in each frame, and the 1000 s away
    // could not be divided into intervals.
    Start(2, 10, 0.0F, 1000.0, /*minutes*/ 0);
    EXPECT_TRUE(log.Contains("MinutesForSheep = 0"));
    // With no usable interval the ticks neither refill nor raise a countdown value.
    loop.AdvanceFrames(30);
    EXPECT_EQ(Flock()->GetAmount(), 2);
    EXPECT_TRUE(countdown.empty());

    // A sound record from the level service brings the refill back.
    levels->sheep = std::make_shared<SheepConfig>(1, 1);
    // Raising the event makes the regenerator read the level's record, which replaces the zero
    // interval with one minute.
    levels->configurationsUpdated.Raise();
    // The countdown stands at zero, so the first frame adds a sheep and sets 60 s, and the second
    // takes off half a second, which gives 59.5. The time away is not credited afterwards.
    loop.AdvanceTime(1000, 500);  // the overdue countdown refills at once
    EXPECT_EQ(Flock()->GetAmount(), 3);
    EXPECT_NEAR(Left(), 59.5, 1e-3);
}

TEST_F(SheepRegeneratorTest, ANewLevelsIntervalAppliesFromTheNextRefill) {
    Start(5, 10, 10.0F, 0.0, /*minutes*/ 5);
    // Both values change: two minutes instead of five, and two sheep instead of one.
    levels->sheep = std::make_shared<SheepConfig>(2, 2);
    levels->configurationsUpdated.Raise();
    EXPECT_NEAR(Left(), 10.0, 1e-3);  // the running countdown keeps its value
    loop.AdvanceTime(10000, 500);
    // The refill already under way uses the new amount, 5 + 2 = 7, and the new interval of 120 s
    // starts after it.
    EXPECT_EQ(Flock()->GetAmount(), 7);
    EXPECT_NEAR(Left(), 120.0, 1e-3);

    levels->sheep = nullptr;  // a missing record keeps the last values
    levels->configurationsUpdated.Raise();
    EXPECT_TRUE(log.Contains("ISheepConfig is missing"));
    loop.AdvanceTime(120000, 500);
    // Two minutes later the retained record adds two more, 7 + 2 = 9.
    EXPECT_EQ(Flock()->GetAmount(), 9);
}

TEST_F(SheepRegeneratorTest, DisposeEndsEverySubscription) {
    Start(5, 10, 10.0F, 0.0);
    regenerator->Dispose();
    // Handler counts of zero show that a later pause, resume or level change cannot reach the
    // disposed object.
    EXPECT_EQ(clockService->SaveTimersHandler().Count(), 0U);
    EXPECT_EQ(clockService->InitTimersHandler().Count(), 0U);
    EXPECT_EQ(levels->configurationsUpdated.Count(), 0U);
    // The fixture still ticks the regenerator, and the refill due after 10 s must not come.
    loop.AdvanceTime(20000, 500);
    EXPECT_EQ(Flock()->GetAmount(), 5);
}

TEST_F(SheepRegeneratorTest, DisposedWhileItsRecordLoadsTheStartUpNeitherRefillsNorSubscribes) {
    configs->answerDelayMs = 500;
    // Prepare is used instead of Start, which would fail because the start-up cannot complete at
    // once here.
    Prepare(5, 10, 10.0F, 1000.0);  // three refills due for the time away
    auto start = regenerator->InitializeAsync();
    // 100 ms into the 500 ms answer, so the disposal falls in the middle of the wait.
    loop.AdvanceTime(100);
    ASSERT_FALSE(start.IsCompleted());
    regenerator->Dispose();
    // Long enough for the answer to arrive, so the start-up gets its chance to go on after the
    // disposal.
    loop.AdvanceTime(2000, 500);

    // The start-up ends as canceled, before it credits the time away or adds a handler.
    EXPECT_TRUE(start.IsCanceled());
    EXPECT_EQ(Flock()->GetAmount(), 5);
    EXPECT_TRUE(listener->reports.empty());
    EXPECT_TRUE(countdown.empty());
    EXPECT_EQ(clockService->SaveTimersHandler().Count(), 0U);
    EXPECT_EQ(clockService->InitTimersHandler().Count(), 0U);
    EXPECT_EQ(levels->configurationsUpdated.Count(), 0U);
    // A pause after the disposal leaves the saved countdown alone.
    Pause();
    // Still the value Prepare stored; a handler left behind would have written its own countdown.
    EXPECT_FLOAT_EQ(Flock()->GetTimeLeft(), 10.0F);
    // The cancellation is an expected end and leaves no error line.
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
