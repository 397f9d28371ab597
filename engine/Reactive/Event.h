#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Reactive/ObserverList.h"

namespace Engine::Reactive {

using SubscriptionId = std::uint64_t;

// Plain multicast event. Handlers run in subscription order; handlers added
// during a raise wait for the next raise, handlers removed during a raise are
// skipped if they have not run yet. Main thread only.
template <typename... Args>
class Event {
    using List = Detail::ObserverList<Args...>;
    using State = typename List::State;

public:
    // Unsubscribes when destroyed; safe to outlive the event.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<State> state, SubscriptionId id) : _state(std::move(state)), _id(id) {}
        Subscription(Subscription&& o) noexcept : _state(std::move(o._state)), _id(std::exchange(o._id, 0)) {}
        Subscription& operator=(Subscription&& o) noexcept {
            if (this != &o) {
                Dispose();
                _state = std::move(o._state);
                _id = std::exchange(o._id, 0);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Dispose(); }

        void Dispose() {
            if (auto s = _state.lock(); s && _id != 0) List::RemoveFrom(*s, _id);
            _state.reset();
            _id = 0;
        }
        // Keeps the handler subscribed for the event's whole life.
        void Detach() {
            _state.reset();
            _id = 0;
        }

    private:
        std::weak_ptr<State> _state;
        SubscriptionId _id = 0;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Handler stays until Remove(id).
    SubscriptionId Add(std::function<void(Args...)> fn) { return _list.AddWithId(std::move(fn)); }
    void Remove(SubscriptionId id) { _list.Remove(id); }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        const auto id = Add(std::move(fn));
        return Subscription(_list.Weak(), id);
    }

    void Raise(Args... args) const { _list.Notify(args...); }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t Count() const { return _list.Count(); }
    void Clear() { _list.Clear(); }

private:
    List _list;
};

}  // namespace Engine::Reactive
