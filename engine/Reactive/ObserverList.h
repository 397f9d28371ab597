#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Reactive/Disposable.h"

namespace Engine::Reactive::Detail {

// Observer bookkeeping shared by Event, Subject and ReactiveProperty.
// Observers added during a notification wait for the next one; observers
// removed during a notification are skipped if they have not run yet.
// Subscriptions may outlive the list.
template <typename... Args>
class ObserverList {
    struct Slot {
        std::uint64_t id;
        std::function<void(Args...)> fn;
        bool alive = true;
    };

public:
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        bool ownerAlive = true;  // false once the list (and its owner) is destroyed
    };

    ObserverList() : _state(std::make_shared<State>()) {}
    ~ObserverList() { _state->ownerAlive = false; }
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    std::uint64_t AddWithId(std::function<void(Args...)> fn) const {
        auto slot = std::make_shared<Slot>(Slot{_state->nextId++, std::move(fn)});
        _state->slots.push_back(slot);
        return slot->id;
    }

    Disposable Add(std::function<void(Args...)> fn) const {
        const auto id = AddWithId(std::move(fn));
        return Disposable([weak = Weak(), id] {
            if (auto state = weak.lock()) RemoveFrom(*state, id);
        });
    }

    void Remove(std::uint64_t id) const { RemoveFrom(*_state, id); }

    // `keepGoing` is asked before each observer; false stops the round (a
    // newer value has already been delivered to everyone by a nested round).
    // An observer that destroys the owner ends the round too: `keepGoing` and
    // the arguments may belong to the owner.
    template <typename KeepGoing>
    void NotifyWhile(KeepGoing&& keepGoing, Args... args) const {
        // The snapshot keeps the slots alive and the order fixed for this round.
        const auto snapshot = _state->slots;
        const auto keep = _state;
        for (const auto& slot : snapshot) {
            if (!keep->ownerAlive || !keepGoing()) return;
            if (slot->alive && slot->fn) slot->fn(args...);
        }
    }
    // Every observer of the round runs, even if one destroys the owner: the
    // arguments are the caller's.
    void Notify(Args... args) const {
        const auto snapshot = _state->slots;
        for (const auto& slot : snapshot) {
            if (slot->alive && slot->fn) slot->fn(args...);
        }
    }

    std::size_t Count() const { return _state->slots.size(); }
    void Clear() const {
        for (auto& slot : _state->slots) slot->alive = false;
        _state->slots.clear();
    }

    std::weak_ptr<State> Weak() const { return _state; }
    static void RemoveFrom(State& state, std::uint64_t id) {
        for (auto it = state.slots.begin(); it != state.slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                state.slots.erase(it);
                return;
            }
        }
    }

private:
    std::shared_ptr<State> _state;
};

}  // namespace Engine::Reactive::Detail
