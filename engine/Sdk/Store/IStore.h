#pragma once

#include <memory>
#include <string>

#include "engine/Sdk/Store/StoreTypes.h"
#include "engine/Tasks/Task.h"

namespace Engine::Sdk::Store {

// The in-app store's SDK: its core services and purchasing. Main thread only.
class IStore {
public:
    virtual ~IStore() = default;

    // Starts the core services for an environment ("Prod", "Dev"); fails when they cannot start.
    virtual Tasks::Task<void> InitializeServices(const std::string& environmentName) = 0;
    virtual ServicesState GetServicesState() const = 0;

    // Registers the products and starts purchasing; the answer (initialised or failed) comes
    // later through the listener, followed by any purchase left unfinished by an earlier run.
    virtual void InitializePurchasing(std::weak_ptr<IStoreListener> listener, const CatalogueBuilder& builder) = 0;
};

}  // namespace Engine::Sdk::Store
