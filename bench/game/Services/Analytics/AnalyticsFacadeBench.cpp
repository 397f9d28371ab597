/*
 * Measures what the calling thread pays to report a screen impression through the Firebase and
 * AppsFlyer sources. Sources resets the SDKs' static state, directs the log to a temporary file,
 * starts both services, and undoes all this when destroyed. Because that state is shared by the
 * whole process, two Sources must not be alive at once.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Sdk/Attribution.h"
#include "engine/Tasks/Tasks.h"
#include "game/Services/Analytics/FirebaseSDK.h"
#include "game/Services/Analytics/Sources/AppsFlyerSource.h"
#include "game/Services/Analytics/Sources/FirebaseSource.h"
#include "game/Services/User/IUserDataEventListener.h"

namespace {

namespace A = QuorvexGames::Ramfold::Services::Analytics;
namespace U = QuorvexGames::Ramfold::Services::User;

// Hands the sources a fixed user record and events that nothing here raises, so every impression
// carries the same user data.
class Listener final : public U::IUserDataEventListener {
public:
    void Initialize() override {}
    void Dispose() override {}
    Engine::Reactive::Event<const U::CurrencyData&>& CurrencyChanged() override { return currency; }
    Engine::Reactive::Event<int>& LevelChanged() override { return level; }
    void BalanceChanged(QuorvexGames::Ramfold::Services::Configs::RewardTypeId, U::BalanceChangeReason,
                        const std::string&) override {}
    void BoosterBalanceChanged(int, U::BalanceChangeReason, int, const std::string&) override {}
    U::CachedUserData UserData() const override { return {"0123456789abcdef", 1500, 12, 4}; }
    Engine::Reactive::Event<const U::CurrencyData&> currency;
    Engine::Reactive::Event<int> level;
};

// Both sources as the game builds them, started, writing to a log file.
struct Sources {
    // The resets clear whatever an earlier benchmark left behind. The log path is set before
    // either service starts, so their own first events go to this file too.
    Sources() {
        Engine::Sdk::Analytics::ResetForTests();
        Engine::Sdk::Attribution::ResetForTests();
        A::FirebaseSDK::ResetForTests();
        Engine::Sdk::Analytics::SetLogPath(path);
        A::FirebaseSDK::Init();
        Engine::Sdk::Attribution::Start();
        loop.AdvanceFrames(2);
    }
    // The services are reset before the files are deleted, so none is still using them. A missing
    // file is no error for remove, which then just returns false.
    ~Sources() {
        A::FirebaseSDK::ResetForTests();
        Engine::Sdk::Attribution::ResetForTests();
        Engine::Sdk::Analytics::ResetForTests();
        std::filesystem::remove(path);
        std::filesystem::remove(path.string() + ".1");
    }
    void Impression() {
        firebase.Impression("Not_Enough_Sheep", "Lobby", true);
        appsFlyer.Impression("Not_Enough_Sheep", "Lobby", true);
    }

    std::filesystem::path path = std::filesystem::temp_directory_path() / "ramfold-bench-facade.jsonl";
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    A::FirebaseSource firebase{listener};
    A::AppsFlyerSource appsFlyer{listener};
};

// Main-thread cost of one screen impression through both sources into the log.
void BM_ImpressionThroughSourcesToLog(benchmark::State& state) {
    Sources s;
    // The loop is not advanced here, so work left for a later frame is not in this figure.
    for (auto _ : state) s.Impression();
}
BENCHMARK(BM_ImpressionThroughSourcesToLog);

// The frame that sends 10,000 events at once: its length is the worst frame of the burst.
void BM_BurstOf10000EventsInOneFrame(benchmark::State& state) {
    Sources s;
    for (auto _ : state) {
        // Each pass calls both sources, making 20,000 calls before the single frame that follows.
        for (int i = 0; i < 10000; ++i) s.Impression();
        s.loop.AdvanceFrames(1);
    }
}
BENCHMARK(BM_BurstOf10000EventsInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
