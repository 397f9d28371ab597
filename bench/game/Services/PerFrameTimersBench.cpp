#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Device/Clock.h"
#include "engine/Log/Log.h"
#include "game/Services/SheepRegenerator/SheepRegenerator.h"
#include "game/Services/Timer/ShopItemTimer.h"
#include "game/Services/Timer/TimerService.h"
#include "game/Services/User/Data/UserData.h"

using namespace QuorvexGames::Ramfold::Services;

namespace {

class NewPlayer final : public Configs::INewPlayerConfig {
public:
    const std::string& PlayerId() const override { return _id; }
    void SetPlayerId(std::string id) override { _id = std::move(id); }
    int Level() const override { return 1; }
    // With a starting count of 0, this ceiling leaves the flock far from full, so there is room to
    // regenerate into during a long run.
    int MaxFlockSize() const override { return 1'000'000; }
    int SheepCount() const override { return 0; }
    int FirstBoosterAmount() const override { return 0; }
    int Stars() const override { return 0; }
    std::int64_t Coins() const override { return 0; }
    int AdsLimit() const override { return 0; }

private:
    std::string _id = "bench";
};

// Holds one UserData for its whole life and hands out that same object on each GetData call, so
// the timers all work on shared state.
class Users final : public User::IUserService {
public:
    std::shared_ptr<User::Data::UserData> data = std::make_shared<User::Data::UserData>(NewPlayer());
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "UserService"; }
    Engine::Tasks::Task<void> InitializeAsync() override { co_return; }
    std::shared_ptr<User::Data::IUserData> GetData() const override { return data; }
    // Reports success without storing anything and without raising the saving or saved events,
    // which keeps disk work out of the measurement.
    bool FlushUserData() override { return true; }
    void ResetUserData() override {}
    Engine::Reactive::Event<>& UserDataSaving() override { return saving; }
    Engine::Reactive::Event<>& UserDataSaved() override { return saved; }
    Engine::Reactive::Event<> saving;
    Engine::Reactive::Event<> saved;
};

class Sheep final : public Configs::ISheepConfig {
public:
    int MinutesForSheep() const override { return 1; }
    int CoinsForSheep() const override { return 0; }
    int SheepAmountForAds() const override { return 0; }
    int MaxAdsPerDay() const override { return 0; }
    int TimerSheepAmount() const override { return 1; }
};

class Configs1 final : public Configs::IConfigService {
public:
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "ConfigService"; }
    Engine::Tasks::Task<void> InitializeAsync() override { co_return; }
    Engine::Tasks::Task<bool> RefreshConfigurations() override { co_return true; }
    Engine::Tasks::Task<bool> RefreshBattlefieldConfigurations() override { co_return true; }
    // Ignores the requested type and level and answers with the sheep configuration, so it suits
    // only callers that ask for ISheepConfig.
    Engine::Tasks::Task<std::shared_ptr<void>> GetConfigObject(std::type_index, int) override {
        // The cast to the interface comes before the conversion to void. A void pointer keeps no
        // type, so the reader must cast back to exactly the type that was erased, here
        // ISheepConfig.
        co_return std::static_pointer_cast<Configs::ISheepConfig>(std::make_shared<Sheep>());
    }
};

// The clock, the flock countdown (with a display subscribed) and a shop of eight cooling items.
void BM_PerFrameTimers(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    Engine::Device::ScopedClockForTests pinned(Engine::Device::Clock::FromLocal(2024, 1, 1));
    auto users = std::make_shared<Users>();
    auto clock = std::make_shared<Timer::TimerService>(users);
    auto regenerator = std::make_shared<SheepRegenerator::SheepRegenerator>(
        users, std::make_shared<Configs1>(), nullptr, clock, nullptr);
    auto clockStart = clock->InitializeAsync();
    auto start = regenerator->InitializeAsync();
    double shown = 0;
    // The handler writes to shown by reference; shown is declared first and so outlives this
    // subscription.
    auto display = regenerator->TimeUntilNextRegenerationChanged().Subscribe(
        [&](SheepRegenerator::Duration d) { shown = d.count(); });
    std::vector<std::unique_ptr<Timer::ShopItemTimer>> items;
    for (int i = 0; i < 8; ++i) {
        // Against steps of 1/60, a length of 1e9 is 6e10 ticks, far more than a run makes.
        items.push_back(std::make_unique<Timer::ShopItemTimer>(i, 1e9F, clock, users));
        items.back()->StartTimer();
    }
    for (auto _ : state) {
        clock->Tick(1.0F / 60.0F);
        regenerator->Tick(1.0F / 60.0F);
        for (auto& item : items) item->Tick(1.0F / 60.0F);
        // Makes the compiler treat the displayed value as used, so the work behind it is not
        // optimized away.
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_PerFrameTimers);

}  // namespace
