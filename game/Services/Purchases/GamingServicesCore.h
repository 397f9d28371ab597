#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Sdk/Store/IStore.h"
#include "engine/Tasks/Cancellation.h"
#include "game/Services/Purchases/IGamingServicesCore.h"

namespace QuorvexGames::Ramfold::Services::Purchases {

// Starts the store's core services in the game's environment. A failure, or no answer within
// START_TIMEOUT_MS, is logged and the start-up goes on; purchases then fail with a reason.
class GamingServicesCore final : public IGamingServicesCore {
public:
    static constexpr int START_TIMEOUT_MS = 5000;

    // `environmentName`: read at start-up ("Prod", "Dev").
    GamingServicesCore(std::shared_ptr<Engine::Sdk::Store::IStore> store,
                       std::function<std::string()> environmentName);
    ~GamingServicesCore() override;

    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return true; }
    std::string_view ClassName() const override { return "GamingServicesCore"; }

private:
    Engine::Tasks::Task<void> InitGamingServices();

    std::shared_ptr<Engine::Sdk::Store::IStore> _store;
    std::function<std::string()> _environmentName;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace QuorvexGames::Ramfold::Services::Purchases
