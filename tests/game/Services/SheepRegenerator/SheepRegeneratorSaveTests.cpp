#include <gtest/gtest.h>

#include <memory>
#include <typeindex>

#include "engine/Device/Clock.h"
#include "game/Services/Configs/Interfaces/ISheepConfig.h"
#include "game/Services/SheepRegenerator/SheepRegenerator.h"
#include "game/Services/Timer/TimerService.h"
#include "tests/game/Services/User/UserServiceTestSupport.h"

namespace {

using namespace UserServiceTesting;
using Engine::Device::Clock;
using QuorvexGames::Ramfold::Services::SheepRegenerator::SheepRegenerator;
using QuorvexGames::Ramfold::Services::Timer::TimerService;

// One sheep every five minutes.
class FiveMinuteSheep final : public Configs::ISheepConfig {
public:
    int MinutesForSheep() const override { return 5; }
    int CoinsForSheep() const override { return 10; }
    int SheepAmountForAds() const override { return 1; }
    int MaxAdsPerDay() const override { return 3; }
    int TimerSheepAmount() const override { return 1; }
};

class SheepConfigs final : public Configs::IConfigService {
public:
    Task<void> InitializeAsync() override { co_return; }
    std::string_view ClassName() const override { return "SheepConfigs"; }
    bool IsNeedCheckInternet() const override { return false; }
    Task<bool> RefreshConfigurations() override { co_return true; }
    Task<bool> RefreshBattlefieldConfigurations() override { co_return true; }
    Task<std::shared_ptr<void>> GetConfigObject(std::type_index type, int) override {
        if (type == std::type_index(typeid(Configs::ISheepConfig)))
            co_return std::shared_ptr<Configs::ISheepConfig>(std::make_shared<FiveMinuteSheep>());
        co_return nullptr;
    }
};

// The user service, the device store, the game clock and the flock refill as the main scene
// runs them; a kill drops them all without a pause, a quit or a flush.
struct FlockRefillAcrossAKill : UserServiceFixture {
    Engine::Device::ScopedClockForTests _clock{Clock::FromLocal(2024, 3, 10, 12, 0, 0)};
    std::shared_ptr<SheepConfigs> _sheepConfigs = std::make_shared<SheepConfigs>();
    std::shared_ptr<User::UserService> users;
    std::shared_ptr<TimerService> clockService;
    std::shared_ptr<SheepRegenerator> regenerator;
    Engine::Loop::TickId _tick = _loop.AddTick([this](float dt) {
        if (clockService) clockService->Tick(dt);
        if (regenerator) regenerator->Tick(dt);
    });

    // A flock of 5 of 14 saved with `left` seconds to the next sheep, `away` seconds ago.
    void StoreFlock(float left, double away) {
        auto record = DeviceRecord();
        record["_lastExitTimeTicks"] = Clock::Now() - static_cast<std::int64_t>(away * Clock::TICKS_PER_SECOND);
        record["_profile"]["Energy"] = {{"_timerLeft", left}, {"_limitJson", 14}, {"_valueJson", 5}};
        StoreRecord(record);
    }
    void Boot() {
        users = Start();
        clockService = std::make_shared<TimerService>(users);
        auto clockStart = clockService->InitializeAsync();
        regenerator = std::make_shared<SheepRegenerator>(users, _sheepConfigs, nullptr, clockService, nullptr);
        auto start = regenerator->InitializeAsync();
        ASSERT_TRUE(start.IsCompletedSuccessfully());
    }
    void Kill() {
        regenerator.reset();
        clockService.reset();
        users.reset();
        _store.reset();
    }
    // The device clock and the frame loop move together, a tenth of a second at a time.
    void Play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            Clock::AdvanceForTests(0.1);
            _loop.AdvanceTime(100);
        }
    }
    int Flock() { return Profile(*users)->Energy()->GetAmount(); }
    double Left() const { return regenerator->GetTimeUntilNextRegeneration().count(); }
};

TEST_F(FlockRefillAcrossAKill, ARefillIsNeverCreditedTwice) {
    // Away 1000 s with 100 s left: three sheep at the start, then a full interval.
    StoreFlock(100.0F, 1000.0);
    Boot();
    ASSERT_EQ(Flock(), 8);
    Play(2.0);  // the auto-save of the new flock
    Kill();
    Clock::AdvanceForTests(10.0);
    Boot();
    EXPECT_EQ(Flock(), 8);
    EXPECT_NEAR(Left(), 300.0 - 12.0, 0.2);
}

TEST_F(FlockRefillAcrossAKill, ASheepCountedWhilePlayingIsNotCountedAgain) {
    StoreFlock(2.0F, 0.0);
    Boot();
    Play(4.0);  // a sheep at 2 s, saved at 3 s
    ASSERT_EQ(Flock(), 6);
    Kill();
    Clock::AdvanceForTests(60.0);
    Boot();
    EXPECT_EQ(Flock(), 6);
    EXPECT_NEAR(Left(), 300.0 - 2.0 - 60.0, 0.2);
}

TEST_F(FlockRefillAcrossAKill, AWriteWhilePausedKeepsThePausesTimes) {
    StoreFlock(200.0F, 0.0);
    Boot();
    Play(1.0);
    clockService->SaveTimers();
    users->FlushUserData();
    Profile(*users)->Coins()->TryAdd(5);
    Play(2.0);  // saved again while paused: the time away still counts from the pause
    ASSERT_EQ(_store->UserDataWrites, 2);
    Kill();
    Clock::AdvanceForTests(100.0);
    Boot();
    EXPECT_EQ(Flock(), 5);
    EXPECT_NEAR(Left(), 200.0 - 1.0 - 102.0, 0.2);
}

}  // namespace
