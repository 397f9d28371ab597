/*
 * Times a single Analytics::LogEvent call with the same three parameters, without a log path and
 * with one. Analytics is used through static calls, so each benchmark resets it before and after
 * its loop.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Sdk/Analytics.h"

using Engine::Sdk::Analytics;

namespace {

// The cost the loading sequence and the screens pay per analytics event.
void BM_LogEventInMemory(benchmark::State& state) {
    Analytics::ResetForTests();
    for (auto _ : state) {
        Analytics::LogEvent("impression", {{"shown_object", "lobby"}, {"source", "not_set"}, {"coins_balance", 120}});
    }
    Analytics::ResetForTests();
}
BENCHMARK(BM_LogEventInMemory);

void BM_LogEventToFile(benchmark::State& state) {
    Analytics::ResetForTests();
    // The name is the same on each run, so the file is deleted at the end to keep old events out
    // of the next run.
    const auto path = std::filesystem::temp_directory_path() / "ramfold-bench-events.jsonl";
    Analytics::SetLogPath(path);
    for (auto _ : state) {
        Analytics::LogEvent("impression", {{"shown_object", "lobby"}, {"source", "not_set"}, {"coins_balance", 120}});
    }
    Analytics::ResetForTests();
    std::filesystem::remove(path);
}
BENCHMARK(BM_LogEventToFile);

}  // namespace
