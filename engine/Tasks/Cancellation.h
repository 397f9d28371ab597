#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine::Tasks {

namespace Detail {
// Shared by a source and its tokens, so tokens outlive the source safely.
struct CancellationState {
    using Callback = std::shared_ptr<std::function<void()>>;
    std::mutex mutex;
    std::atomic<bool> canceled{false};
    std::vector<std::pair<std::uint64_t, Callback>> callbacks;  // in registration order
    std::uint64_t nextId = 1;
    std::vector<std::shared_ptr<void>> keepAlive;  // links to parent tokens
};
}  // namespace Detail

// Unregisters its callback when destroyed; safe to outlive the source.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& o) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& o) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }
    void Dispose();

private:
    std::weak_ptr<Detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->canceled.load(std::memory_order_acquire); }
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    // Throws OperationCanceledException once cancelled.
    void ThrowIfCancellationRequested() const;
    // The callback runs once, on the thread that cancels; at once if already
    // cancelled (then the registration is empty).
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::CancellationState> _state;
};

// Movable, not copyable: hand out Token() instead. Destroying it does not
// cancel; owners cancel first ("cancel in the destructor").
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource() = default;

    // A source that is cancelled when any of the tokens is.
    template <typename... Tokens>
    static CancellationTokenSource CreateLinked(const Tokens&... tokens) {
        CancellationTokenSource source;
        (source.LinkTo(tokens), ...);
        return source;
    }

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state && _state->canceled.load(std::memory_order_acquire); }
    // Idempotent; callbacks run in registration order on the calling thread.
    void Cancel();
    // Cancels after ms of unscaled time on the current frame loop.
    void CancelAfter(int ms);

private:
    void LinkTo(const CancellationToken& token);
    std::shared_ptr<Detail::CancellationState> _state;
};

}  // namespace Engine::Tasks
