#pragma once

#include <functional>
#include <utility>

#include "engine/Reactive/Event.h"

namespace QuorvexGames::Ramfold::Services::User::Wallets {

// Observable amount of a wallet: a new subscriber gets the current value at once, and
// setting the value it already holds notifies nobody.
template <typename T>
class WalletReactiveValue {
public:
    using Subscription = typename Engine::Reactive::Event<const T&>::Subscription;

    explicit WalletReactiveValue(T value) : _value(std::move(value)) {}

    const T& Value() const { return _value; }

    void SetValue(const T& value) {
        if (_value == value) return;
        _value = value;
        _changed.Raise(_value);
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> onValue) const {
        onValue(_value);
        return _changed.Subscribe(std::move(onValue));
    }

private:
    T _value;
    mutable Engine::Reactive::Event<const T&> _changed;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Wallets
