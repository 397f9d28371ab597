#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/DI/TypeName.h"
#include "engine/Log/Log.h"

namespace Engine::DI {

class DiContainer;

// Optional hooks of a pooled object: reset on spawn with the spawn arguments,
// go quiet on despawn.
template <typename... Args>
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned(Args... args) = 0;
    virtual void OnDespawned() = 0;
};

// What a pooled object needs of its pool to give itself back, whatever the
// spawn arguments are (an object can be handed its own pool as one of them).
template <typename T>
class IMemoryPool {
public:
    virtual ~IMemoryPool() = default;
    virtual void Despawn(const std::shared_ptr<T>& item) = 0;
    virtual std::size_t NumActive() const = 0;
    virtual std::size_t NumTotal() const = 0;
};

// Reuses objects: Spawn takes an inactive one (or creates one when none is
// left), Despawn returns it. Bound with DiContainer::BindMemoryPool.
template <typename T, typename... Args>
class MemoryPool final : public IMemoryPool<T> {
public:
    using CreateMethod = std::function<std::shared_ptr<T>(DiContainer&)>;

    MemoryPool(DiContainer& container, CreateMethod create, std::size_t initialSize, std::weak_ptr<void> containerAlive)
        : _container(&container), _create(std::move(create)), _containerAlive(std::move(containerAlive)) {
        ExpandBy(initialSize);
    }
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    std::shared_ptr<T> Spawn(Args... args) {
        if (_inactive.empty()) ExpandBy(1);
        auto item = std::move(_inactive.back());
        _inactive.pop_back();
        _active.push_back(item);
        if constexpr (std::is_base_of_v<IPoolable<Args...>, T>) {
            static_cast<IPoolable<Args...>&>(*item).OnSpawned(args...);
        }
        return item;
    }

    // An object that is not active in this pool is logged and left alone.
    void Despawn(const std::shared_ptr<T>& item) override {
        auto it = std::find(_active.begin(), _active.end(), item);
        if (!item || it == _active.end()) {
            Log::Error("[MemoryPool] : despawn of a " + TypeName<T>() + " that is not active in this pool ignored.");
            return;
        }
        _active.erase(it);
        if constexpr (std::is_base_of_v<IPoolable<Args...>, T>) {
            static_cast<IPoolable<Args...>&>(*item).OnDespawned();
        }
        _inactive.push_back(item);
    }

    void ExpandBy(std::size_t count) {
        if (_containerAlive.expired()) {
            throw std::logic_error("MemoryPool<" + TypeName<T>() + ">: used after its container was disposed");
        }
        for (std::size_t i = 0; i < count; ++i) {
            auto item = _create(*_container);
            if (!item) throw std::logic_error("MemoryPool<" + TypeName<T>() + ">: the create method returned null");
            _inactive.push_back(std::move(item));
        }
    }

    std::size_t NumActive() const override { return _active.size(); }
    std::size_t NumInactive() const { return _inactive.size(); }
    std::size_t NumTotal() const override { return _active.size() + _inactive.size(); }

private:
    DiContainer* _container;
    CreateMethod _create;
    std::weak_ptr<void> _containerAlive;
    std::vector<std::shared_ptr<T>> _active;
    std::vector<std::shared_ptr<T>> _inactive;
};

}  // namespace Engine::DI
