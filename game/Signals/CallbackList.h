#pragma once

#include <functional>
#include <memory>

#include "engine/Reactive/Event.h"

namespace QuorvexGames::Ramfold::Signals {

// Callbacks carried by a signal: added and removed by token, run all at once.
// Copies of a signal share one list, so a receiver may keep a copy of the
// signal and run its callbacks after the delivery is over. Main thread only.
template <typename... Args>
class CallbackList {
public:
    using Token = Engine::Reactive::SubscriptionId;

    CallbackList() : _event(std::make_shared<Engine::Reactive::Event<Args...>>()) {}

    // An empty function adds nothing and gives token 0.
    Token Add(std::function<void(Args...)> callback) {
        if (!callback) return 0;
        return _event->Add(std::move(callback));
    }
    // Removing an unknown token (or 0) does nothing.
    void Remove(Token token) { _event->Remove(token); }
    bool IsEmpty() const { return _event->Count() == 0; }
    void Run(Args... args) const { _event->Raise(args...); }

private:
    std::shared_ptr<Engine::Reactive::Event<Args...>> _event;
};

}  // namespace QuorvexGames::Ramfold::Signals
