/*
 * Implements one-shot cancellation around a state shared by sources, tokens and registrations.
 * Register queues a callback under the state's mutex, or runs it at once when the flag is already
 * set; CancelState sets the flag, takes the whole queue and runs it. Timers and links between
 * sources hold only weak pointers, so they do not keep a state alive.
 */
#include "engine/Tasks/Cancellation.h"

#include <string>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Task.h"

namespace Engine::Tasks {

namespace {
void CancelState(const std::shared_ptr<Detail::CancellationState>& state) {
    std::vector<std::pair<std::uint64_t, Detail::CancellationState::Callback>> callbacks;
    {
        std::lock_guard lock(state->mutex);
        // Only the first caller gets past this. Register tests the flag under the same mutex, so a
        // callback is either in the list taken here or run by Register, never both or neither.
        if (state->canceled.exchange(true, std::memory_order_acq_rel)) return;
        callbacks.swap(state->callbacks);
    }
    // Outside the lock: callbacks may register, unregister or cancel again.
    for (auto& [id, cb] : callbacks) {
        // Caught one by one, so a throwing callback does not stop the later ones.
        try {
            (*cb)();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Tasks] A cancellation callback threw: ") + e.what());
        } catch (...) {
            Log::Error("[Tasks] A cancellation callback threw an unknown exception");
        }
    }
}
}  // namespace

CancellationRegistration::CancellationRegistration(CancellationRegistration&& o) noexcept
    : _state(std::move(o._state)), _id(std::exchange(o._id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& o) noexcept {
    if (this != &o) {
        Dispose();
        _state = std::move(o._state);
        _id = std::exchange(o._id, 0);
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (auto state = _state.lock(); state && _id != 0) {
        // Declared before the lock, so the callable is destroyed after the mutex is released; its
        // captures may run code that needs this mutex.
        Detail::CancellationState::Callback dropped;
        std::lock_guard lock(state->mutex);
        // Once cancelled, the list has been taken and nothing is found here: Dispose neither stops
        // nor waits for a callback that CancelState is about to run.
        for (auto it = state->callbacks.begin(); it != state->callbacks.end(); ++it) {
            if (it->first == _id) {
                dropped = std::move(it->second);
                state->callbacks.erase(it);
                break;
            }
        }
    }
    _state.reset();
    _id = 0;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return {};
    {
        std::lock_guard lock(_state->mutex);
        if (!_state->canceled.load(std::memory_order_acquire)) {
            const auto id = _state->nextId++;
            // Ids start at 1, which leaves 0 to mark an empty registration.
            _state->callbacks.emplace_back(id, std::make_shared<std::function<void()>>(std::move(callback)));
            return CancellationRegistration(_state, id);
        }
    }
    // Runs unlocked, so the callback may use this token; what it throws reaches the caller of
    // Register.
    callback();
    return {};
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<Detail::CancellationState>()) {}

void CancellationTokenSource::Cancel() {
    if (_state) CancelState(_state);
}

void CancellationTokenSource::CancelAfter(int ms) {
    if (!_state) return;
    if (ms < 0) {
        Log::Error("[Tasks] CancelAfter with a negative delay " + std::to_string(ms) + " ms; cancelling at once");
        ms = 0;
    }
    Loop::FrameLoop* loop = Loop::FrameLoop::Current();
    if (loop == nullptr) {
        Log::Error("[Tasks] CancelAfter without a frame loop; the source is not cancelled");
        return;
    }
    std::weak_ptr<Detail::CancellationState> weak = _state;
    auto schedule = [loop, weak, ms] {
        // Dividing by 1000.0 keeps fractions: 250 ms gives 0.25 s, where integer division would
        // give 0.
        loop->ScheduleAfter(ms / 1000.0, Loop::TimeBase::Unscaled, [weak] {
            if (auto s = weak.lock()) CancelState(s);
        });
    };
    if (loop->IsMainThread()) {
        schedule();
    } else {
        // Off the main thread the delay starts only when the posted call runs.
        loop->Post(schedule);
    }
}

void CancellationTokenSource::LinkTo(const CancellationToken& token) {
    if (!token._state) return;
    std::weak_ptr<Detail::CancellationState> weak = _state;
    // If the token is already cancelled, Register runs the callback here and this source is
    // cancelled before LinkTo returns.
    auto reg = std::make_shared<CancellationRegistration>(token.Register([weak] {
        if (auto s = weak.lock()) CancelState(s);
    }));
    // Locked only after Register, whose callback may need this same mutex. The stored registration
    // unhooks from the parent when this state is destroyed.
    std::lock_guard lock(_state->mutex);
    _state->keepAlive.push_back(std::move(reg));
}

}  // namespace Engine::Tasks
