#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Reactive/Event.h"
#include "game/CoreUtilities/DebugManager.h"
#include "engine/Reactive/ReactiveProperty.h"

namespace QuorvexGames::Ramfold::Services::User::Wallets {

// The rules shared by the 32- and 64-bit wallets. The amount is kept twice: a reactive value
// for views and the saved field, which raises OnChange when it changes.
template <typename T>
class Wallet {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);

public:
    using ValueType = T;
    using Reactive = Engine::Reactive::ReactiveProperty<T>;
    using ReadOnlyReactive = Engine::Reactive::IReadOnlyReactiveProperty<T>;
    static constexpr T _noLimit = -1;

    // Reading constructor: saved fields 0; Init builds the reactive values from what was read.
    Wallet() : Wallet(0, 0) {}
    Wallet(T initialAmount, T limit)
        : _limitJson(limit),
          _valueJson(initialAmount),
          _value(std::make_shared<Reactive>(initialAmount)),
          _limit(std::make_shared<Reactive>(limit)) {}
    explicit Wallet(T initialAmount) : Wallet(initialAmount, _noLimit) {}

    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

    std::shared_ptr<const ReadOnlyReactive> Value() const { return _value; }
    std::shared_ptr<const ReadOnlyReactive> Limit() const { return _limit; }

    // Replaces the reactive values, so it runs before anything subscribes.
    void Init() {
        _value = std::make_shared<Reactive>(_valueJson);
        _limit = std::make_shared<Reactive>(_limitJson);
    }

    T GetAmount() const { return _value->Value(); }
    T GetLimit() const { return _limit->Value(); }

    bool IsEnough(T n) const { return Sub(GetAmount(), n) >= 0; }

    // Adds n, capped at the limit (and at the type's range); false when a cap cut the sum.
    bool TryAdd(T n) {
        T sum{};
        const bool saturated = __builtin_add_overflow(GetAmount(), n, &sum);
        if (saturated) sum = Add(GetAmount(), n);
        const bool unlimited = _limitJson == _noLimit;
        UpdateValue(unlimited || sum <= _limitJson ? sum : _limitJson);
        return !saturated && (unlimited || sum <= _limitJson);
    }

    bool TrySubtract(T n) {
        if (!IsEnough(n)) return false;
        UpdateValue(Sub(GetAmount(), n));
        return true;
    }

    void SetAmount(T n) { UpdateValue(n); }

    // The amount is deliberately not clamped to the new limit.
    void SetNewLimit(T l) {
        _limit->SetValue(l);
        if (_limitJson == l) return;
        _limitJson = l;
        _onChange.Raise();
    }

    void FireOnChange() { _onChange.Raise(); }
    Engine::Reactive::Event<>& OnChange() { return _onChange; }

    // Saved fields, for the JSON form.
    T LimitJson() const { return _limitJson; }
    T ValueJson() const { return _valueJson; }
    void SetSavedFields(T limit, T value) {
        _limitJson = limit;
        _valueJson = value;
    }

protected:
    ~Wallet() = default;

private:
    // Sums stop at the wallet's limits: a wrapped sum would turn a full
    // wallet empty, or make a huge price look affordable.
    static T Add(T a, T b) {
        T sum{};
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    static T Sub(T a, T b) {
        T difference{};
        if (!__builtin_sub_overflow(a, b, &difference)) return difference;
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }

    void UpdateValue(T n) {
        _value->SetValue(n);
        if (_valueJson == n) return;
        _valueJson = n;
        _onChange.Raise();
    }

    T _limitJson;
    T _valueJson;
    std::shared_ptr<Reactive> _value;
    std::shared_ptr<Reactive> _limit;
    Engine::Reactive::Event<> _onChange;
};

namespace Detail {
// Missing members keep the reading default; a member of the wrong type is logged and does too.
template <typename T, typename Json>
void ReadInteger(const Json& j, const char* name, T& out) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            const auto v = it->template get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(v);
                return;
            }
        } else {
            const auto v = it->template get<std::int64_t>();
            if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) {
                out = static_cast<T>(v);
                return;
            }
        }
    }
    DebugManager::WriteError(std::string("wallet member \"") + name + "\" is not a valid integer: " + it->dump(),
                             "Wallet");
}

template <typename T, typename Json>
void ToJson(Json& j, const Wallet<T>& w) {
    j["_limitJson"] = w.LimitJson();
    j["_valueJson"] = w.ValueJson();
}

template <typename T, typename Json>
void FromJson(const Json& j, Wallet<T>& w) {
    if (!j.is_object()) {
        DebugManager::WriteError("wallet is not a JSON object: " + j.dump(), "Wallet");
        return;
    }
    T limit = w.LimitJson();
    T value = w.ValueJson();
    ReadInteger(j, "_limitJson", limit);
    ReadInteger(j, "_valueJson", value);
    w.SetSavedFields(limit, value);
}
}  // namespace Detail

// Saved as {"_limitJson": l, "_valueJson": v}. Reading does not call Init.
template <typename Json, typename T>
void to_json(Json& j, const Wallet<T>& w) {
    j = Json::object();
    Detail::ToJson(j, w);
}
template <typename Json, typename T>
void from_json(const Json& j, Wallet<T>& w) {
    Detail::FromJson(j, w);
}

}  // namespace QuorvexGames::Ramfold::Services::User::Wallets
