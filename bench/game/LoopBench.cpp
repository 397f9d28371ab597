#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/RunApp.h"
#include "engine/Log/Log.h"
#include "tests/engine/StorageTempDir.h"

namespace {

// The whole loop as the test command plays it: the game run headless on the manual clock with
// tests/scripts/match-by-taps.txt from a fresh data folder (boot, the main menu, Play, pre-game,
// Ready, versus, a match by taps to its end, game over, Collect or OK, the main menu again),
// drawing with the software renderer only the frames its shots write, as a headless run does
// (range(0) 0), or every frame (1, --draw-every-frame, as headless runs did before). BM_LocalMatch times
// the bare match beside it. Matches differ in length (every run draws its own bot), so the
// figure to compare is the time per frame as well as per loop.
void BM_ScriptedLoop(benchmark::State& state) {
    const std::string script = std::string(RAMFOLD_CONTENT_DIR) + "/../tests/scripts/match-by-taps.txt";
    Engine::Log::Capture log;
    std::int64_t loops = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StorageTesting::TempDir dir;
        std::vector<std::string> args{"--headless", "--script", script, "--data-dir", (dir.Path() / "data").string()};
        if (state.range(0) == 1) args.emplace_back("--draw-every-frame");
        // The script's shots land in the working folder.
        const auto here = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
        state.ResumeTiming();
        const int code = Ramfold::App::RunApp(args);
        state.PauseTiming();
        std::filesystem::current_path(here);
        if (code != 0) {
            state.SkipWithError("the scripted loop failed");
            break;
        }
        ++loops;
        log.Clear();
        state.ResumeTiming();
    }
    state.counters["loops"] = static_cast<double>(loops);
}

BENCHMARK(BM_ScriptedLoop)->ArgName("every_frame")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
