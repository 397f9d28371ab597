#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/ObserverList.h"

namespace Engine::Reactive {

// What a service hands out: read and observe, never write.
template <typename T>
class IReadOnlyReactiveProperty {
public:
    virtual ~IReadOnlyReactiveProperty() = default;
    virtual const T& Value() const = 0;
    // The observer receives the current value at once, then every change.
    [[nodiscard]] virtual Disposable Subscribe(std::function<void(const T&)> onValue) const = 0;
};

// An observable value. Setting the value it already holds notifies nobody.
// A value set from inside an observer is delivered to every observer before
// the outer round would go on, and the outer round then stops, so no observer
// is left holding a stale value.
template <typename T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : _value(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return _value; }
    void Value(T value)
        requires std::equality_comparable<T>
    {
        SetValue(std::move(value));
    }

    void SetValue(T value)
        requires std::equality_comparable<T>
    {
        if (_value == value) return;
        SetValueAndForceNotify(std::move(value));
    }

    void SetValueAndForceNotify(T value) {
        _value = std::move(value);
        const auto version = ++_version;
        // Observers get a reference to the stored value; it stays valid
        // because a nested set ends this round before the next observer runs.
        _observers.NotifyWhile([this, version] { return _version == version; }, _value);
    }

    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onValue) const override {
        auto subscription = _observers.Add(onValue);
        if (onValue) onValue(_value);
        return subscription;
    }

    bool HasObservers() const { return _observers.Count() > 0; }

private:
    T _value{};
    std::uint64_t _version = 0;
    Detail::ObserverList<const T&> _observers;
};

}  // namespace Engine::Reactive
