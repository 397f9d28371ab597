#pragma once

#include <functional>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/ObserverList.h"

namespace Engine::Reactive {

// A stream of values pushed by its owner. Nothing is replayed to new observers.
template <typename T>
class Subject {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) const { _observers.Notify(value); }

    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return _observers.Add(std::move(onNext));
    }

    bool HasObservers() const { return _observers.Count() > 0; }

private:
    Detail::ObserverList<const T&> _observers;
};

}  // namespace Engine::Reactive
