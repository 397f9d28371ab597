#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/Log/Log.h"
#include "engine/Sdk/LiveOps/LiveOpsBackend.h"

namespace {
namespace fs = std::filesystem;
using Engine::Sdk::LiveOps::BackendSettings;
using Engine::Sdk::LiveOps::LiveOpsBackend;

fs::path FreshFolder() {
    std::random_device rd;
    return fs::temp_directory_path() / ("ramfold-liveops-bench-" + std::to_string(rd()));
}

// Each event rewrites the whole log atomically, so the cost grows with the log.
void BM_RecordEvent(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    const fs::path folder = FreshFolder();
    {
        LiveOpsBackend backend(folder, BackendSettings{});
        const nlohmann::json event = {{"type", "custom"}, {"name", "game_played"},
                                      {"parameters", {{"result", "win"}, {"turns", 12}}}, {"player_id", "p"}};
        std::string error;
        for (std::int64_t i = 0; i < state.range(0); ++i) backend.RecordEvent(event, error);
        for (auto _ : state) {
            if (!backend.RecordEvent(event, error)) state.SkipWithError(error.c_str());
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_RecordEvent)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindRelatedAccounts(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    const fs::path folder = FreshFolder();
    {
        LiveOpsBackend backend(folder, BackendSettings{});
        std::string error;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            Engine::Sdk::LiveOps::PlayerIds ids;
            ids.NativeId = "device-" + std::to_string(i);
            backend.CreatePlayer(ids, false, error);
        }
        Engine::Sdk::LiveOps::PlayerIds search;
        search.NativeId = "device-0";
        for (auto _ : state) benchmark::DoNotOptimize(backend.FindRelatedAccounts(search));
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_FindRelatedAccounts)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
