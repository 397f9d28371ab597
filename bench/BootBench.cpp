#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Log/Log.h"
#include "engine/Storage/Storage.h"
#include "game/SceneInitializers/BootstrapInitializer.h"
#include "tests/app/BootedGame.h"
#include "tests/engine/StorageTempDir.h"

namespace {

// The whole boot, from the installers to the main scene's hand-over, headless on the manual
// clock: the wall time is the work alone, and the game time the boot spends is reported beside
// it as "fixed_wait_game_s" (the start-up scene's 1.7 s before the services start, and what the
// frames between steps add). range(0): 0 a first start (new player), 1 a returning player.
void BM_BootToMainScene(benchmark::State& state) {
    const bool returning = state.range(0) == 1;
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    if (returning) {
        AppTesting::BootedGame first;
        if (!first.Boot().IsCompletedSuccessfully()) state.SkipWithError("the first boot failed");
    }
    double gameSeconds = 0.0;
    std::int64_t boots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<StorageTesting::TempDir> fresh;
        if (!returning) fresh = std::make_unique<StorageTesting::TempDir>();
        state.ResumeTiming();
        {
            AppTesting::BootedGame game;
            const auto run = game.Boot(60 * 60);
            if (!run.IsCompletedSuccessfully()) {
                state.SkipWithError("the boot did not reach the main scene");
                break;
            }
            gameSeconds += game.loop.UnscaledTime();
            ++boots;
        }
        state.PauseTiming();
        fresh.reset();
        if (!returning) Engine::Storage::SetDataDir(dir.Path());
        log.Clear();
        state.ResumeTiming();
    }
    state.counters["fixed_wait_game_s"] = boots > 0 ? gameSeconds / static_cast<double>(boots) : 0.0;
    state.counters["start_delay_s"] =
        QuorvexGames::Ramfold::SceneInitializers::BootstrapInitializer::START_DELAY_MS / 1000.0;
}

BENCHMARK(BM_BootToMainScene)->ArgName("returning")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
