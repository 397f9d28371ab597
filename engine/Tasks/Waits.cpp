#include "engine/Tasks/Waits.h"

#include <string>

#include "engine/Log/Log.h"

namespace Engine::Tasks {

namespace Detail {

bool IsOnMainLoopThread() { return Loop::FrameLoop::Main().IsMainThread(); }

void ResumeOnMainLoop(std::shared_ptr<Resumer> resumer) {
    Loop::FrameLoop::Main().Post([resumer] { resumer->Resume(); });
}

void LoopWait::Start(std::shared_ptr<LoopWait> self) {
    Loop::FrameLoop* loop = self->_loop;
    if (loop->IsMainThread()) {
        self->Arm();
    } else {
        loop->Post([self] { self->Arm(); });
    }
}

void LoopWait::Arm() {
    if (_claimed.load(std::memory_order_acquire)) return;  // cancelled before it reached the loop
    Schedule();
}

void LoopWait::Schedule() {
    auto self = shared_from_this();
    switch (_kind) {
        case Kind::Delay: _timer = _loop->ScheduleAfter(_seconds, _base, [self] { self->Fire(); }); break;
        case Kind::NextFrame: _timer = _loop->ScheduleNextFrame([self] { self->Fire(); }); break;
        // One timer for the whole wait: the predicate is asked on every frame until it holds.
        case Kind::Until: _timer = _loop->ScheduleEveryFrame([self] { return self->Poll(); }); break;
    }
}

void LoopWait::Fire() {
    _timer = 0;
    if (_claimed.exchange(true, std::memory_order_acq_rel)) return;
    _resumer.Resume();
}

bool LoopWait::Poll() {
    if (_claimed.load(std::memory_order_acquire)) return true;
    bool done = true;
    try {
        done = !_pred || _pred();
    } catch (...) {
        _error = std::current_exception();
    }
    if (!done) return false;
    _timer = 0;
    if (!_claimed.exchange(true, std::memory_order_acq_rel)) _resumer.Resume();
    return true;
}

void LoopWait::Cancel() {
    if (_claimed.exchange(true, std::memory_order_acq_rel)) return;
    _canceled = true;
    // Through the loop's queue: no resumption inside the canceller's stack,
    // and the timer is touched on the main thread only.
    auto self = shared_from_this();
    _loop->Post([self] {
        if (self->_timer != 0) self->_loop->CancelTimer(self->_timer);
        self->_timer = 0;
        self->_resumer.Resume();
    });
}

void LoopWait::Check() const {
    if (_error) std::rethrow_exception(_error);
    if (_canceled) throw OperationCanceledException();
}

namespace {
// Marks the running task's promise without suspending it.
struct ContinueOnMainLoop {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> h) noexcept {
        h.promise().MarkContinuesOnMain();
        return false;
    }
    void await_resume() const noexcept {}
};

// The parameters are references on purpose: GCC 12 mishandles some by-value
// coroutine parameters passed as temporaries. The body copies both before its
// first suspension, and tasks start eagerly, so the references are still valid.
Task<void> Wait(LoopWait::Kind kind, double seconds, Loop::TimeBase base, const std::function<bool()>& pred,
                const CancellationToken& token) {
    // Awaited on a worker, a wait goes on on the main thread, also when it ended before the
    // worker reached its co_await.
    co_await ContinueOnMainLoop{};
    token.ThrowIfCancellationRequested();
    auto wait = std::make_shared<LoopWait>(Loop::FrameLoop::Main(), kind, seconds, base, pred);
    LoopWaitAwaiter awaiter(std::move(wait), token);
    co_await awaiter;
}
}  // namespace

}  // namespace Detail

Task<void> Delay(int ms, CancellationToken token, Loop::TimeBase base) {
    if (ms < 0) {
        Log::Error("[Tasks] Delay of " + std::to_string(ms) + " ms is negative; waiting for the next frame instead");
        ms = 0;
    }
    return Detail::Wait(Detail::LoopWait::Kind::Delay, ms / 1000.0, base, {}, std::move(token));
}

Task<void> DelaySeconds(double seconds, CancellationToken token, Loop::TimeBase base) {
    if (!(seconds >= 0.0)) {
        Log::Error("[Tasks] Delay of " + std::to_string(seconds) + " s is invalid; waiting for the next frame instead");
        seconds = 0.0;
    }
    return Detail::Wait(Detail::LoopWait::Kind::Delay, seconds, base, {}, std::move(token));
}

Task<void> NextFrame(CancellationToken token) {
    return Detail::Wait(Detail::LoopWait::Kind::NextFrame, 0.0, Loop::TimeBase::Unscaled, {}, std::move(token));
}

Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    if (!predicate) {
        Log::Error("[Tasks] WaitUntil without a predicate; ending on the next frame");
    }
    return Detail::Wait(Detail::LoopWait::Kind::Until, 0.0, Loop::TimeBase::Unscaled, std::move(predicate),
                        std::move(token));
}

}  // namespace Engine::Tasks
