/*
 * Pairs a stored creation method with a raw pointer to its container and a weak token that expires
 * when that container is disposed, so holding a factory does not keep the container alive.
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/DI/TypeName.h"

namespace Engine::DI {

class DiContainer;

// Makes a new T per call through the container that bound it.
// Bound with DiContainer::BindFactory<T, Args...>.
template <typename T, typename... Args>
class Factory {
public:
    using Method = std::function<std::shared_ptr<T>(DiContainer&, Args...)>;

    Factory(DiContainer& container, Method method, std::weak_ptr<void> containerAlive)
        : _container(&container), _method(std::move(method)), _containerAlive(std::move(containerAlive)) {}

    std::shared_ptr<T> Create(Args... args) {
        // Checked before _container is dereferenced, since the pointer may dangle once the token
        // has expired.
        if (_containerAlive.expired()) {
            throw std::logic_error("Factory<" + TypeName<T>() + ">: used after its container was disposed");
        }
        return _method(*_container, std::forward<Args>(args)...);
    }

private:
    DiContainer* _container;
    Method _method;
    std::weak_ptr<void> _containerAlive;
};

}  // namespace Engine::DI
