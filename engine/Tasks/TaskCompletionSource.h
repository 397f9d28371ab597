#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Task.h"

namespace Engine::Tasks {

namespace Detail {

template <typename T>
struct CompletionState {
    std::mutex mutex;
    bool set = false;
    Slot<T> value{};
    std::exception_ptr error;
    Resumer resumer;
    Loop::FrameLoop* loop = nullptr;
    std::optional<Task<T>> task;
};

template <typename T>
struct CompletionAwaiter {
    CompletionState<T>* state;
    bool await_ready() {
        std::lock_guard lock(state->mutex);
        return state->set;
    }
    template <OurPromise P>
    bool await_suspend(std::coroutine_handle<P> h) {
        std::lock_guard lock(state->mutex);
        if (state->set) return false;
        state->resumer = Resumer(h);
        return true;
    }
    T await_resume() {
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
};

template <typename T>
Task<T> AwaitCompletion(CompletionState<T>* state) {
    co_return co_await CompletionAwaiter<T>{state};
}
template <>
inline Task<void> AwaitCompletion(CompletionState<void>* state) {
    co_await CompletionAwaiter<void>{state};
}

}  // namespace Detail

// A task completed from outside, such as an SDK callback. Copies share one
// state. Completing it from the main thread resumes the awaiter at once;
// from another thread, at the start of the next frame on the main thread.
// Dropped without a result, its task ends cancelled and whoever awaits it
// is destroyed, not resumed.
template <typename T = void>
class TaskCompletionSource {
    using State = Detail::CompletionState<T>;

public:
    TaskCompletionSource() : _state(std::make_shared<State>()) {
        _state->loop = Loop::FrameLoop::Current();
        _state->task.emplace(Detail::AwaitCompletion<T>(_state.get()));
    }

    // The task, handed out once.
    Task<T> GetTask() {
        std::lock_guard lock(_state->mutex);
        if (!_state->task) throw std::logic_error("TaskCompletionSource task taken twice");
        Task<T> task = std::move(*_state->task);
        _state->task.reset();
        return task;
    }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        return Complete([&](State& s) { s.value.emplace(std::move(value)); });
    }
    template <typename U = T>
        requires std::is_void_v<U>
    bool TrySetResult() {
        return Complete([](State&) {});
    }
    bool TrySetException(std::exception_ptr error) {
        return Complete([&](State& s) { s.error = std::move(error); });
    }
    bool TrySetCanceled() {
        return Complete([](State& s) { s.error = std::make_exception_ptr(OperationCanceledException()); });
    }
    bool IsSet() const {
        std::lock_guard lock(_state->mutex);
        return _state->set;
    }

private:
    template <typename Fill>
    bool Complete(Fill&& fill) {
        Detail::Resumer resumer;
        {
            std::lock_guard lock(_state->mutex);
            if (_state->set) return false;
            fill(*_state);
            _state->set = true;
            resumer = std::move(_state->resumer);
        }
        if (!resumer) return true;
        Loop::FrameLoop* loop = _state->loop;
        if (loop == nullptr || loop->IsMainThread()) {
            auto keep = _state;  // the awaiter may drop the last copy of this source
            resumer.Resume();
        } else {
            auto state = _state;
            auto shared = std::make_shared<Detail::Resumer>(std::move(resumer));
            loop->Post([state, shared] { shared->Resume(); });
        }
        return true;
    }

    std::shared_ptr<State> _state;
};

}  // namespace Engine::Tasks
