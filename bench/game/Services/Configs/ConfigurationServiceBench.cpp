/*
 * Measures how long the configuration service takes to answer a request, for several config types
 * and ids. The service is built over the content directory and initialized before timing starts;
 * each iteration then asks for the same config and reads the result at once, with no loop step
 * between.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Assets/AssetSystem.h"
#include "engine/DI/SignalBus.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Settings/ContentDirectory.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "game/Services/Configs/ConfigurationService.h"
#include "tests/game/Services/Configs/FakeLiveOpsService.h"

namespace {

using namespace QuorvexGames::Ramfold::Services::Configs;

// Requests over the shipped records: nothing is cached, so each one builds its adapter anew.
template <class T>
void BM_GetConfig(benchmark::State& state) {
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    auto liveOps = std::make_shared<ConfigTesting::FakeLiveOpsService>();
    liveOps->LoadContent(Engine::Settings::ContentDirectory() / "config" / "live");
    auto service = std::make_shared<ConfigurationService>(
        std::make_shared<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader>(
            std::make_shared<Engine::Assets::AssetSystem>(Engine::Settings::ContentDirectory())),
        liveOps, std::make_shared<Engine::DI::SignalBus>());
    auto init = service->InitializeAsync();
    for (auto _ : state) {
        auto request = service->GetConfig<T>(static_cast<int>(state.range(0)));
        // Keeps the compiler from dropping a result that nobody else reads.
        benchmark::DoNotOptimize(request.Result());
    }
}

// Three ids give three rows, showing whether the cost differs between layout records.
BENCHMARK_TEMPLATE(BM_GetConfig, IBattleFieldLayoutConfig)->Arg(1)->Arg(20)->Arg(100);
BENCHMARK_TEMPLATE(BM_GetConfig, IShopContent)->Arg(1);
BENCHMARK_TEMPLATE(BM_GetConfig, IBoardConfig)->Arg(1);

}  // namespace
