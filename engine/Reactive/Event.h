#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Reactive {

using SubscriptionId = std::uint64_t;

// Plain multicast event. Handlers run in subscription order; handlers added
// during a raise wait for the next raise, handlers removed during a raise are
// skipped if they have not run yet. Main thread only.
template <typename... Args>
class Event {
    struct Slot {
        SubscriptionId id;
        std::function<void(Args...)> fn;
        bool alive = true;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        SubscriptionId nextId = 1;
    };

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
            if (auto s = _state.lock(); s && _id != 0) {
                Event::RemoveFrom(*s, _id);
            }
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

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Handler stays until Remove(id).
    SubscriptionId Add(std::function<void(Args...)> fn) {
        auto slot = std::make_shared<Slot>(Slot{_state->nextId++, std::move(fn)});
        _state->slots.push_back(slot);
        return slot->id;
    }
    void Remove(SubscriptionId id) { RemoveFrom(*_state, id); }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        const auto id = Add(std::move(fn));
        return Subscription(_state, id);
    }

    void Raise(Args... args) const {
        // Snapshot keeps the slots alive and the order fixed for this raise.
        const auto snapshot = _state->slots;
        const auto keep = _state;
        for (const auto& slot : snapshot) {
            if (slot->alive && slot->fn) {
                slot->fn(args...);
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t Count() const { return _state->slots.size(); }
    void Clear() {
        for (auto& s : _state->slots) s->alive = false;
        _state->slots.clear();
    }

private:
    static void RemoveFrom(State& state, SubscriptionId id) {
        for (auto it = state.slots.begin(); it != state.slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                state.slots.erase(it);
                return;
            }
        }
    }

    std::shared_ptr<State> _state;
};

}  // namespace Engine::Reactive
