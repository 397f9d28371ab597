#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"

namespace Engine::Tasks {

namespace Detail {

// One pending wait on the frame loop. The loop's timer owns it; the
// cancellation callback only looks at it, so a loop that goes away takes the
// wait (and the waiting coroutine) with it.
class LoopWait : public std::enable_shared_from_this<LoopWait> {
public:
    enum class Kind { Delay, NextFrame, Until };
    LoopWait(Loop::FrameLoop& loop, Kind kind, double seconds, Loop::TimeBase base, std::function<bool()> pred)
        : _loop(&loop), _kind(kind), _seconds(seconds), _base(base), _pred(std::move(pred)) {}

    void SetResumer(Resumer resumer) { _resumer = std::move(resumer); }
    // Hands the wait to the loop, which owns it from then on.
    static void Start(std::shared_ptr<LoopWait> self);
    // Any thread. The waiter resumes with cancellation at the start of the next frame.
    void Cancel();
    // On resumption: throws the cancellation or the predicate's exception.
    void Check() const;

private:
    void Arm();
    void Fire();
    // Until: false while the predicate does not hold yet.
    bool Poll();
    void Schedule();

    Loop::FrameLoop* _loop;
    Kind _kind;
    double _seconds;
    Loop::TimeBase _base;
    std::function<bool()> _pred;
    std::atomic<bool> _claimed{false};
    bool _canceled = false;
    std::exception_ptr _error;
    Resumer _resumer;
    Loop::TimerId _timer = 0;  // main thread only
};

class LoopWaitAwaiter {
public:
    LoopWaitAwaiter(std::shared_ptr<LoopWait> wait, CancellationToken token)
        : _owned(std::move(wait)), _token(std::move(token)) {}
    bool await_ready() const noexcept { return _token.IsCancellationRequested(); }
    template <OurPromise P>
    void await_suspend(std::coroutine_handle<P> h) {
        _wait = _owned.get();
        _wait->SetResumer(Resumer(h));
        std::weak_ptr<LoopWait> weak = _owned;
        _registration = _token.Register([weak] {
            if (auto w = weak.lock()) w->Cancel();
        });
        LoopWait::Start(std::move(_owned));
    }
    void await_resume() const {
        if (_wait == nullptr) throw OperationCanceledException();
        _wait->Check();
    }

private:
    std::shared_ptr<LoopWait> _owned;
    LoopWait* _wait = nullptr;  // kept alive by whoever resumes us
    CancellationToken _token;
    CancellationRegistration _registration;
};

}  // namespace Detail

// All waits run on FrameLoop::Current(); awaited on a worker thread they
// continue on the main thread. A cancelled wait ends with
// OperationCanceledException: at once if cancelled before it starts,
// otherwise at the start of the next frame.

// Ends once ms have passed in the given time base (a zero delay is the next frame).
Task<void> Delay(int ms, CancellationToken token = {}, Loop::TimeBase base = Loop::TimeBase::Scaled);
Task<void> DelaySeconds(double seconds, CancellationToken token = {}, Loop::TimeBase base = Loop::TimeBase::Scaled);
Task<void> NextFrame(CancellationToken token = {});
// Tested once per frame from the next frame on, without a time-out.
Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

}  // namespace Engine::Tasks
