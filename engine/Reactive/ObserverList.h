#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Reactive/Disposable.h"

namespace Engine::Reactive::Detail {

// Observer bookkeeping shared by Subject and ReactiveProperty. Observers
// added during a notification wait for the next one; observers removed during
// a notification are skipped if they have not run yet. Subscriptions may
// outlive the list.
template <typename T>
class ObserverList {
    struct Slot {
        std::uint64_t id;
        std::function<void(const T&)> fn;
        bool alive = true;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
    };

public:
    ObserverList() : _state(std::make_shared<State>()) {}

    Disposable Add(std::function<void(const T&)> fn) const {
        auto slot = std::make_shared<Slot>(Slot{_state->nextId++, std::move(fn)});
        _state->slots.push_back(slot);
        return Disposable([weak = std::weak_ptr<State>(_state), id = slot->id] {
            if (auto state = weak.lock()) Remove(*state, id);
        });
    }

    // `keepGoing` is asked before each observer; false stops the round (a
    // newer value has already been delivered to everyone by a nested round).
    template <typename KeepGoing>
    void Notify(const T& value, KeepGoing&& keepGoing) const {
        const auto snapshot = _state->slots;
        for (const auto& slot : snapshot) {
            if (!keepGoing()) return;
            if (slot->alive && slot->fn) slot->fn(value);
        }
    }
    void Notify(const T& value) const {
        Notify(value, [] { return true; });
    }

    std::size_t Count() const { return _state->slots.size(); }
    void Clear() const {
        for (auto& slot : _state->slots) slot->alive = false;
        _state->slots.clear();
    }

private:
    static void Remove(State& state, std::uint64_t id) {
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

}  // namespace Engine::Reactive::Detail
