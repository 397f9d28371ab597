#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/Tasks/Task.h"

namespace Engine::Tasks {

namespace Detail {

// Shared by the children's watchers; the combinator only borrows it while it
// waits, so children that are abandoned take the combinator with them.
template <typename T>
struct JoinState : std::enable_shared_from_this<JoinState<T>> {
    JoinState(std::size_t count, bool any) : remaining(count), anyMode(any), values(count) {}
    std::mutex mutex;
    std::size_t remaining;
    bool anyMode;
    bool done = false;
    std::size_t winner = 0;
    std::exception_ptr error;
    std::vector<Slot<T>> values;
    Resumer resumer;

    void Finish(std::size_t index, std::exception_ptr e) {
        Resumer r;
        {
            std::lock_guard lock(mutex);
            if (done) return;
            --remaining;
            if (!e && !anyMode && remaining != 0) return;
            done = true;
            winner = index;
            error = e;
            r = std::move(resumer);
        }
        if (r) r.Resume();
    }
};

template <typename T>
Detached Watch(Task<T> task, std::shared_ptr<JoinState<T>> join, std::size_t index) {
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            auto value = co_await std::move(task);
            std::lock_guard lock(join->mutex);
            join->values[index].emplace(std::move(value));
        }
    } catch (...) {
        error = std::current_exception();
    }
    join->Finish(index, error);
}

template <typename T>
class JoinAwaiter {
public:
    explicit JoinAwaiter(std::shared_ptr<JoinState<T>> join) : _owned(std::move(join)), _join(_owned.get()) {}
    bool await_ready() {
        std::lock_guard lock(_join->mutex);
        return _join->done;
    }
    template <OurPromise P>
    bool await_suspend(std::coroutine_handle<P> h) {
        std::shared_ptr<JoinState<T>> keep = std::move(_owned);
        std::lock_guard lock(_join->mutex);
        if (_join->done) {
            _owned = std::move(keep);
            return false;
        }
        _join->resumer = Resumer(h);
        return true;
    }
    // An owning handle: when every task had already ended, this awaiter is the
    // only owner and dies with the co_await expression.
    std::shared_ptr<JoinState<T>> await_resume() {
        if (_join->error) std::rethrow_exception(_join->error);
        return _join->shared_from_this();
    }

private:
    std::shared_ptr<JoinState<T>> _owned;
    JoinState<T>* _join;  // alive while a watcher resumes us
};

template <typename T>
std::shared_ptr<JoinState<T>> StartJoin(std::vector<Task<T>>& tasks, bool any) {
    auto join = std::make_shared<JoinState<T>>(tasks.size(), any);
    for (std::size_t i = 0; i < tasks.size(); ++i) Watch(std::move(tasks[i]), join, i);
    return join;
}

}  // namespace Detail

// Ends when every task has ended, or at once with the first fault or
// cancellation (the other tasks go on running; nothing waits for them).
template <typename T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    if (tasks.empty()) co_return results;
    auto join = co_await Detail::JoinAwaiter<T>(Detail::StartJoin(tasks, false));
    results.reserve(join->values.size());
    for (auto& v : join->values) results.push_back(std::move(*v));
    co_return results;
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    if (tasks.empty()) co_return;
    co_await Detail::JoinAwaiter<void>(Detail::StartJoin(tasks, false));
}

template <typename... Tasks>
    requires(std::is_same_v<Tasks, Task<void>> && ...)
Task<void> WhenAll(Tasks... tasks) {
    std::vector<Task<void>> list;
    list.reserve(sizeof...(tasks));
    (list.push_back(std::move(tasks)), ...);
    return WhenAll(std::move(list));
}

// The index of the first task to end; a fault or cancellation of that task
// is rethrown. The other tasks keep running.
inline Task<std::size_t> WhenAny(std::vector<Task<void>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
    auto join = co_await Detail::JoinAwaiter<void>(Detail::StartJoin(tasks, true));
    co_return join->winner;
}

template <typename... Tasks>
    requires(std::is_same_v<Tasks, Task<void>> && ...)
Task<std::size_t> WhenAny(Tasks... tasks) {
    std::vector<Task<void>> list;
    list.reserve(sizeof...(tasks));
    (list.push_back(std::move(tasks)), ...);
    return WhenAny(std::move(list));
}

}  // namespace Engine::Tasks
