/*
 * Measures single frames of the loop with 10,000 tasks in three states: waiting on a timer,
 * polling a condition, and resuming. Each benchmark makes its own manual loop current before it
 * creates tasks, and only Step moves time on.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Tasks.h"

using Engine::Loop::FrameLoop;
using Engine::Loop::ScopedCurrentLoop;
using namespace Engine::Tasks;

namespace {
constexpr int COUNT = 10'000;

// 3,600,000 ms is one hour, or 216,000 steps of 1/60 s.
Task<void> WaitLong(CancellationToken token) { co_await Delay(3'600'000, token); }

// One frame with 10,000 delays pending and none due.
void BM_FrameWithPendingDelays(benchmark::State& state) {
    FrameLoop loop(true);
    ScopedCurrentLoop current(loop);
    CancellationTokenSource cts;
    std::vector<Task<void>> tasks;
    tasks.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i) tasks.push_back(WaitLong(cts.Token()));
    for (auto _ : state) loop.Step(1.0 / 60.0);
    // Cancelling ends the waits, and the extra step of zero length lets the coroutines finish
    // while the loop and the token source still exist.
    cts.Cancel();
    loop.Step(0.0);
}
BENCHMARK(BM_FrameWithPendingDelays)->Unit(benchmark::kMicrosecond);

Task<void> WaitForever(CancellationToken token) {
    // The condition never holds, so only cancellation can end this task.
    co_await WaitUntil([] { return false; }, token);
}

// One frame with 10,000 coroutines waiting for a condition that does not hold yet.
void BM_FrameWithWaitingConditions(benchmark::State& state) {
    FrameLoop loop(true);
    ScopedCurrentLoop current(loop);
    CancellationTokenSource cts;
    std::vector<Task<void>> tasks;
    tasks.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i) tasks.push_back(WaitForever(cts.Token()));
    for (auto _ : state) loop.Step(1.0 / 60.0);
    cts.Cancel();
    loop.Step(0.0);
}
BENCHMARK(BM_FrameWithWaitingConditions)->Unit(benchmark::kMicrosecond);

// One frame on which 10,000 coroutines resume (waiting for the next frame).
void BM_FrameResumingCoroutines(benchmark::State& state) {
    FrameLoop loop(true);
    ScopedCurrentLoop current(loop);
    std::vector<Task<void>> tasks;
    tasks.reserve(COUNT);
    for (auto _ : state) {
        state.PauseTiming();
        // A finished task cannot wait again, so each pass drops the old ones and makes new ones,
        // with the clock stopped.
        tasks.clear();
        for (int i = 0; i < COUNT; ++i) tasks.push_back(NextFrame());
        state.ResumeTiming();
        loop.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameResumingCoroutines)->Unit(benchmark::kMicrosecond);
}  // namespace
