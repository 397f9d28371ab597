/*
 * Measures asset requests from the call to the release: repeated loads of a key that is already
 * held, a load from a data file, and instances made by a registered builder. Requests are tasks,
 * so each benchmark steps a manual loop once before it reads their results. Every result is handed
 * back to the asset system, which keeps one pass from piling up on the next.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Assets/AssetSystem.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"

using Engine::Assets::AssetSystem;
using Engine::Assets::GameObject;
using Engine::Loop::FrameLoop;
using Engine::Loop::ScopedCurrentLoop;
using Engine::Tasks::Task;

namespace {
constexpr int COUNT = 1'000;

// 1,000 loads of one key already loaded, and the frame that ends them.
void BM_LoadsOfALoadedKey(benchmark::State& state) {
    FrameLoop loop(true);
    ScopedCurrentLoop current(loop);
    auto assets = std::make_shared<AssetSystem>();
    Task<std::shared_ptr<Engine::Assets::Object>> first = assets->LoadAsync("DeploymentSettings");
    loop.Step(0.0);
    // This extra hold keeps the key loaded through all passes, although each pass releases its own
    // 1,000 loads. It is given back after the loop.
    auto held = first.Result();
    std::vector<Task<std::shared_ptr<Engine::Assets::Object>>> tasks;
    tasks.reserve(COUNT);
    for (auto _ : state) {
        tasks.clear();
        for (int i = 0; i < COUNT; ++i) tasks.push_back(assets->LoadAsync("DeploymentSettings"));
        loop.Step(1.0 / 60.0);
        for (auto& t : tasks) assets->Release(t.Result());
    }
    assets->Release(held);
}
BENCHMARK(BM_LoadsOfALoadedKey)->Unit(benchmark::kMicrosecond);

// First load of a settings file from disk (read, parse) through to its release.
void BM_LoadAndReleaseDataFile(benchmark::State& state) {
    FrameLoop loop(true);
    ScopedCurrentLoop current(loop);
    auto assets = std::make_shared<AssetSystem>();
    // Keeps log output on stderr out of the timing. The switch is global, so it is turned on again
    // at the end.
    Engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        auto task = assets->LoadAsync("DeploymentSettings");
        loop.Step(1.0 / 60.0);
        // Nothing else here holds the asset, so the next pass starts without a hold left over from
        // this one.
        assets->Release(task.Result());
    }
    Engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_LoadAndReleaseDataFile)->Unit(benchmark::kMicrosecond);

// 1,000 instances made under one parent, then all released.
void BM_InstantiateAndRelease(benchmark::State& state) {
    FrameLoop loop(true);
    ScopedCurrentLoop current(loop);
    auto assets = std::make_shared<AssetSystem>();
    // The builder supplies the object from code, so no data file is involved.
    assets->RegisterBuilder("Card", [] { return std::make_shared<GameObject>("Card"); });
    auto root = std::make_shared<GameObject>("Canvas");
    std::vector<Task<std::shared_ptr<GameObject>>> tasks;
    tasks.reserve(COUNT);
    for (auto _ : state) {
        tasks.clear();
        for (int i = 0; i < COUNT; ++i) tasks.push_back(assets->InstantiateAsync("Card", root));
        loop.Step(1.0 / 60.0);
        // Releasing is inside the timed loop, so the figure covers creation, the frame and the
        // release together.
        for (auto& t : tasks) assets->ReleaseInstance(t.Result());
    }
}
BENCHMARK(BM_InstantiateAndRelease)->Unit(benchmark::kMicrosecond);

}  // namespace
