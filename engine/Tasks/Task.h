#pragma once

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine::Tasks {

// Ends a coroutine whose wait was cancelled. Callers tell it apart from a
// fault through Task::IsCanceled().
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

template <typename T = void>
class Task;

namespace Detail {

// Every coroutine type of this library derives from it, so a wait that can
// never end (its loop or its source is gone) can destroy the waiting chain
// instead of leaking it or resuming it into freed state.
class PromiseBase {
public:
    virtual void Abandon() noexcept = 0;

protected:
    ~PromiseBase() = default;
};

template <typename P>
concept OurPromise = std::is_base_of_v<PromiseBase, P>;

// The single right to resume a suspended coroutine. Dropped without being
// used, the coroutine is abandoned (destroyed, never resumed).
class Resumer {
public:
    Resumer() = default;
    template <OurPromise P>
    explicit Resumer(std::coroutine_handle<P> h) : _handle(h), _promise(&h.promise()) {}
    Resumer(Resumer&& o) noexcept : _handle(std::exchange(o._handle, {})), _promise(std::exchange(o._promise, nullptr)) {}
    Resumer& operator=(Resumer&& o) noexcept {
        if (this != &o) {
            Drop();
            _handle = std::exchange(o._handle, {});
            _promise = std::exchange(o._promise, nullptr);
        }
        return *this;
    }
    Resumer(const Resumer&) = delete;
    Resumer& operator=(const Resumer&) = delete;
    ~Resumer() { Drop(); }

    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Lets go without resuming or abandoning: the caller goes on itself.
    void Release() {
        _handle = {};
        _promise = nullptr;
    }
    void Resume() {
        auto h = std::exchange(_handle, {});
        _promise = nullptr;
        if (h) h.resume();
    }

private:
    void Drop() noexcept {
        if (_handle) {
            _handle = {};
            std::exchange(_promise, nullptr)->Abandon();
        }
    }
    std::coroutine_handle<> _handle;
    PromiseBase* _promise = nullptr;
};

// Defined with the frame-loop waits: whether this is the main loop's thread, and resuming there.
bool IsOnMainLoopThread();
void ResumeOnMainLoop(std::shared_ptr<Resumer> resumer);

// Lives in the awaiting coroutine's frame while it waits for a task.
struct Continuation {
    std::coroutine_handle<> handle;
    PromiseBase* promise = nullptr;
};

// Storage for a result that may be void.
template <typename T>
using Slot = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

enum class Outcome { Pending, Value, Fault, Canceled };

class TaskPromiseBase : public PromiseBase {
public:
    // _continuation: 0 = nobody waits yet, FINISHED = body ended, otherwise a Continuation*.
    static constexpr std::uintptr_t FINISHED = 1;

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            TaskPromiseBase& p = h.promise();
            const auto prev = p._continuation.exchange(FINISHED, std::memory_order_acq_rel);
            std::coroutine_handle<> next = std::noop_coroutine();
            if (prev != 0 && prev != FINISHED) next = reinterpret_cast<Continuation*>(prev)->handle;
            p.Release(h);
            return next;  // symmetric transfer: long chains unwind without growing the stack
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept {
        _exception = std::current_exception();
        try {
            std::rethrow_exception(_exception);
        } catch (const OperationCanceledException&) {
            _outcome = Outcome::Canceled;
        } catch (...) {
            _outcome = Outcome::Fault;
        }
    }

    bool IsFinished() const { return _continuation.load(std::memory_order_acquire) == FINISHED; }

    // A task whose awaiter always goes on on the main thread (the frame-loop waits), even when it
    // finished there before a worker got round to awaiting it.
    void MarkContinuesOnMain() noexcept { _continuesOnMain.store(true, std::memory_order_relaxed); }
    bool ContinuesOnMain() const noexcept { return _continuesOnMain.load(std::memory_order_relaxed); }
    Outcome GetOutcome() const { return IsFinished() ? _outcome : Outcome::Pending; }

    // False when the task already finished: the caller goes on at once. A
    // task has one awaiter; a second one while it runs is a programming error.
    bool SetContinuation(Continuation* c) {
        std::uintptr_t expected = 0;
        if (_continuation.compare_exchange_strong(expected, reinterpret_cast<std::uintptr_t>(c),
                                                  std::memory_order_acq_rel)) {
            return true;
        }
        if (expected == FINISHED) return false;
        throw std::logic_error("A task is awaited by two coroutines at once");
    }

    // The Task handle lets go. A waiting continuation belongs to a frame that
    // is being destroyed, so it is forgotten.
    template <typename P>
    void Detach(std::coroutine_handle<P> h) noexcept {
        auto current = _continuation.load(std::memory_order_acquire);
        if (current != 0 && current != FINISHED) {
            _continuation.compare_exchange_strong(current, 0, std::memory_order_acq_rel);
        }
        Release(h);
    }

    void RethrowIfFailed() const {
        if (_outcome == Outcome::Fault || _outcome == Outcome::Canceled) {
            if (_exception) std::rethrow_exception(_exception);
            throw OperationCanceledException();
        }
    }

protected:
    template <typename P>
    void Release(std::coroutine_handle<P> h) noexcept {
        if (_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) h.destroy();
    }

    template <typename P>
    void AbandonSelf(std::coroutine_handle<P> h) noexcept {
        _outcome = Outcome::Canceled;
        const auto prev = _continuation.exchange(FINISHED, std::memory_order_acq_rel);
        if (prev != 0 && prev != FINISHED) reinterpret_cast<Continuation*>(prev)->promise->Abandon();
        Release(h);
    }

    Outcome _outcome = Outcome::Pending;
    std::exception_ptr _exception;

private:
    std::atomic<int> _refs{2};  // the Task handle and the running body
    std::atomic<std::uintptr_t> _continuation{0};
    std::atomic<bool> _continuesOnMain{false};
};

template <typename T>
class TaskPromise final : public TaskPromiseBase {
public:
    using Handle = std::coroutine_handle<TaskPromise>;
    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
        _outcome = Outcome::Value;
    }
    void Abandon() noexcept override { AbandonSelf(Handle::from_promise(*this)); }
    T& Value() {
        RethrowIfFailed();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class TaskPromise<void> final : public TaskPromiseBase {
public:
    using Handle = std::coroutine_handle<TaskPromise>;
    Task<void> get_return_object() noexcept;
    void return_void() noexcept { _outcome = Outcome::Value; }
    void Abandon() noexcept override { AbandonSelf(Handle::from_promise(*this)); }
    void Value() { RethrowIfFailed(); }
};

}  // namespace Detail

// An eager, move-only task: calling a coroutine that returns Task runs its
// body at once up to the first wait, so it can be started now and looked at
// or awaited later. Dropping the Task does not stop the work: the body runs
// on to its end. A result is taken once by co_await (moved out).
template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;
    using ValueType = T;

    Task() = default;
    explicit Task(Handle h) : _handle(h) {}
    Task(Task&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    // Ended in any way: value, fault or cancellation.
    bool IsCompleted() const { return _handle && _handle.promise().IsFinished(); }
    bool IsCompletedSuccessfully() const { return GetOutcome() == Detail::Outcome::Value; }
    bool IsCanceled() const { return GetOutcome() == Detail::Outcome::Canceled; }
    bool IsFaulted() const { return GetOutcome() == Detail::Outcome::Fault; }

    // The value of a finished task, or its exception rethrown.
    decltype(auto) Result() {
        if (!IsCompleted()) throw std::logic_error("Task result read before the task finished");
        return _handle.promise().Value();
    }

    struct Awaiter {
        Handle handle;
        Detail::Continuation continuation;
        bool await_ready() const noexcept {
            if (!handle) return true;
            const auto& p = handle.promise();
            return p.IsFinished() && !MustHopToMain();
        }
        template <Detail::OurPromise P>
        bool await_suspend(std::coroutine_handle<P> awaiting) {
            continuation = {awaiting, &awaiting.promise()};
            if (handle.promise().SetContinuation(&continuation)) return true;
            if (!MustHopToMain()) return false;
            Detail::ResumeOnMainLoop(std::make_shared<Detail::Resumer>(awaiting));
            return true;
        }
        bool MustHopToMain() const noexcept {
            return handle.promise().ContinuesOnMain() && !Detail::IsOnMainLoopThread();
        }
        T await_resume() {
            if (!handle) throw std::logic_error("Awaiting an empty task");
            if constexpr (std::is_void_v<T>) {
                handle.promise().Value();
            } else {
                return std::move(handle.promise().Value());
            }
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_handle, {}}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{_handle, {}}; }

private:
    Detail::Outcome GetOutcome() const { return _handle ? _handle.promise().GetOutcome() : Detail::Outcome::Pending; }
    void Reset() noexcept {
        if (auto h = std::exchange(_handle, {})) h.promise().Detach(h);
    }
    Handle _handle;
};

namespace Detail {
template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(Handle::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept { return Task<void>(Handle::from_promise(*this)); }

// A self-owned coroutine: starts at once, frees itself when it ends.
struct Detached {
    struct promise_type final : PromiseBase {
        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }  // bodies catch everything
        void Abandon() noexcept override { std::coroutine_handle<promise_type>::from_promise(*this).destroy(); }
    };
};

void LogForgottenFailure(const char* what);

template <typename T>
Detached ForgetBody(Task<T> task) {
    try {
        co_await std::move(task);
    } catch (const OperationCanceledException&) {
        // Cancellation is how owners stop their loops; not an error.
    } catch (const std::exception& e) {
        LogForgottenFailure(e.what());
    } catch (...) {
        LogForgottenFailure("unknown exception");
    }
}
}  // namespace Detail

template <typename T>
struct IsTask : std::false_type {};
template <typename T>
struct IsTask<Task<T>> : std::true_type {};

// Fire and forget: the work runs to its end; an escaped exception other than
// cancellation is written to the error log.
template <typename T>
void Forget(Task<T> task) {
    if (!task.IsValid()) return;
    Detail::ForgetBody(std::move(task));
}

Task<void> CompletedTask();
template <typename T>
Task<T> FromResult(T value) {
    co_return value;
}
Task<void> CanceledTask();

// true when the task ended by cancellation; any other failure is rethrown.
Task<bool> SuppressCancellationThrow(Task<void> task);

}  // namespace Engine::Tasks
