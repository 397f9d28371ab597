#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

#include "engine/Loop/FrameLoop.h"
#include "engine/Loop/WorkerPool.h"
#include "engine/Tasks/Task.h"

namespace Engine::Tasks {

namespace Detail {
void LogNoWorker();
}

// Continues the coroutine on one of the frame loop's worker threads.
struct SwitchToWorker {
    bool await_ready() const noexcept { return false; }
    template <Detail::OurPromise P>
    bool await_suspend(std::coroutine_handle<P> h) {
        auto resumer = std::make_shared<Detail::Resumer>(h);
        if (Loop::FrameLoop::Main().Workers().Enqueue([resumer] { resumer->Resume(); })) return true;
        // Shutting down: stay on this thread rather than lose the coroutine.
        resumer->Release();
        Detail::LogNoWorker();
        return false;
    }
    void await_resume() const noexcept {}
};

// Continues the coroutine on the main thread (at once when already there,
// otherwise at the start of the next frame).
struct SwitchToMainThread {
    bool await_ready() const { return Loop::FrameLoop::Main().IsMainThread(); }
    template <Detail::OurPromise P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto resumer = std::make_shared<Detail::Resumer>(h);
        Loop::FrameLoop::Main().Post([resumer] { resumer->Resume(); });
    }
    void await_resume() const noexcept {}
};

template <typename R>
struct UnwrapTask {
    using Type = R;
};
template <typename R>
struct UnwrapTask<Task<R>> {
    using Type = R;
};

// Runs fn on a worker thread and ends on the main thread. When fn returns a
// Task, that task starts on the worker and the result is awaited; its work
// after its first frame-loop wait already runs on the main thread.
template <typename F>
auto RunOnWorker(F fn) -> Task<typename UnwrapTask<std::invoke_result_t<F&>>::Type> {
    using Raw = std::invoke_result_t<F&>;
    using R = typename UnwrapTask<Raw>::Type;
    co_await SwitchToWorker();
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> result{};
    try {
        if constexpr (IsTask<Raw>::value) {
            if constexpr (std::is_void_v<R>) {
                co_await fn();
            } else {
                result.emplace(co_await fn());
            }
        } else if constexpr (std::is_void_v<R>) {
            fn();
        } else {
            result.emplace(fn());
        }
    } catch (...) {
        error = std::current_exception();
    }
    co_await SwitchToMainThread();
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<R>) co_return std::move(*result);
}

}  // namespace Engine::Tasks
