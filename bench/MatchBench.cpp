#include <benchmark/benchmark.h>

#include "tests/game/Fixtures/TuningMatch.h"

namespace {

namespace Configs = QuorvexGames::Ramfold::Services::Configs;

// A headless match from the search to MatchEnded on the manual clock: a scripted user
// (first open tile) against one bot strength on one level of the tuning content.
void BM_LocalMatch(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto strength = static_cast<Configs::Complexity>(state.range(1));
    Engine::Loop::FrameLoop loop(true);
    Engine::Loop::ScopedCurrentLoop current(loop);
    Engine::Log::Capture log;  // keeps the bot-field pictures out of the output
    const TuningMatch::LevelFixture fixture(level);
    std::uint64_t seed = 1;
    double gameSeconds = 0;
    std::int64_t matches = 0;
    for (auto _ : state) {
        const auto outcome = TuningMatch::PlayMatch(fixture, strength, seed++, TuningMatch::PlayerScript::FirstShootable);
        benchmark::DoNotOptimize(outcome.result.IsWinner);
        gameSeconds += outcome.gameSeconds;
        ++matches;
        log.Clear();
    }
    state.counters["matches_per_s"] = benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
    state.counters["game_s_per_match"] = matches > 0 ? gameSeconds / static_cast<double>(matches) : 0.0;
}

BENCHMARK(BM_LocalMatch)
    ->ArgNames({"level", "strength"})
    ->ArgsProduct({{1, 5, 10, 20}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
