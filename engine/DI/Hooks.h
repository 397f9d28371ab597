#pragma once

#include "engine/Reactive/Disposable.h"

namespace Engine::DI {

class DiContainer;

// Fills a container with bindings.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(DiContainer& container) = 0;
};

// Called once when the container starts, after every binding is installed.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Called every frame while the container is started.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick(float deltaTime) = 0;
};

// Called when the container is disposed, in reverse creation order.
using IDisposable = Reactive::IDisposable;

}  // namespace Engine::DI
