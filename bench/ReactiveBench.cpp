/*
 * Measures the notification and lookup costs of the engine: setting an observed value, firing a
 * signal from a child container, and resolving a service that only the parent binds. The observers
 * add to a local sum, which is passed to DoNotOptimize so that their work is not removed.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/DI/DiContainer.h"
#include "engine/DI/SignalBus.h"
#include "engine/Reactive/ReactiveProperty.h"

namespace {

struct BenchSignal {
    int value = 0;
};

// A busy screen has on the order of ten observers per value.
void BM_ReactivePropertySet(benchmark::State& state) {
    Engine::Reactive::ReactiveProperty<int> value(0);
    std::vector<Engine::Reactive::Disposable> subs;
    int sink = 0;
    for (int i = 0; i < state.range(0); ++i) subs.push_back(value.Subscribe([&](const int& v) { sink += v; }));
    int next = 0;
    for (auto _ : state) {
        // Counting up gives a different value each time, so the result does not hinge on how an
        // unchanged value is treated.
        value.SetValue(++next);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_ReactivePropertySet)->Arg(1)->Arg(10);

void BM_SignalBusFire(benchmark::State& state) {
    auto project = std::make_shared<Engine::DI::DiContainer>();
    // The signal is declared on the project container only, while subscribing and firing both go
    // through the scene's bus.
    project->DeclareSignal<BenchSignal>();
    auto scene = project->CreateSubContainer();
    scene->InstallSignalBus();
    auto bus = scene->Resolve<Engine::DI::SignalBus>();  // fires through to the parent's channel
    int sink = 0;
    for (int i = 0; i < state.range(0); ++i) bus->Subscribe<BenchSignal>([&](const BenchSignal& s) { sink += s.value; });
    for (auto _ : state) {
        bus->Fire(BenchSignal{1});
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_SignalBusFire)->Arg(1)->Arg(10);

void BM_ResolveSingleFromChild(benchmark::State& state) {
    struct Service {
        int x = 1;
    };
    auto project = std::make_shared<Engine::DI::DiContainer>();
    project->Bind<Service>().To<Service>();
    auto scene = project->CreateSubContainer();
    // The scene has no binding of its own, so every call includes the way up to the parent.
    for (auto _ : state) benchmark::DoNotOptimize(scene->Resolve<Service>());
}
BENCHMARK(BM_ResolveSingleFromChild);

}  // namespace
