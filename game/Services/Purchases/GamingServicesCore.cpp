/*
 * Starts the store's core services by racing the start against a timer, so a silent store holds
 * the game's start-up for a few seconds at most. Both outcomes of the race are logged and return
 * normally, and an ordinary exception caught on the way is logged too. Cancellation alone is
 * passed on to whoever awaits the start.
 */
#include "game/Services/Purchases/GamingServicesCore.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/Tasks/Waits.h"
#include "engine/Tasks/WhenAll.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Purchases {

GamingServicesCore::GamingServicesCore(std::shared_ptr<Engine::Sdk::Store::IStore> store,
                                       std::function<std::string()> environmentName)
    : _store(std::move(store)), _environmentName(std::move(environmentName)) {}

GamingServicesCore::~GamingServicesCore() { _cancellationTokenSource.Cancel(); }

Engine::Tasks::Task<void> GamingServicesCore::InitializeAsync() {
    auto init = InitGamingServices();
    co_await std::move(init);
}

Engine::Tasks::Task<void> GamingServicesCore::InitGamingServices() {
    const auto environment = _environmentName ? _environmentName() : std::string("Prod");
    // Linked to the member source, so the timer ends either by the cancel after the race or by the
    // destructor.
    auto limit = Engine::Tasks::CancellationTokenSource::CreateLinked(_cancellationTokenSource.Token());
    try {
        auto start = _store->InitializeServices(environment);
        auto timeout = Engine::Tasks::Delay(START_TIMEOUT_MS, limit.Token(), Engine::Loop::TimeBase::Unscaled);
        std::vector<Engine::Tasks::Task<void>> racers;
        racers.push_back(std::move(start));
        racers.push_back(std::move(timeout));
        auto first = Engine::Tasks::WhenAny(std::move(racers));
        const auto winner = co_await std::move(first);
        // Ends the timer once the race is decided. The start was given no token, so a start that
        // lost is not stopped by this.
        limit.Cancel();
        // The index follows the order of the pushes: 0 is the start, 1 the timer.
        if (winner == 1) {
            DebugManager::WriteError("[GamingServicesCore] the store's core services did not start within " +
                                     std::to_string(START_TIMEOUT_MS / 1000) + " s; going on without them");
        } else {
            DebugManager::WriteLog("[GamingServicesCore] the store's core services started (" + environment + ")");
        }
    } catch (const Engine::Tasks::OperationCanceledException&) {
        // Caught ahead of the general handler so that a shutdown is not logged as a failed start.
        throw;
    } catch (const std::exception& e) {
        DebugManager::WriteError(std::string("[GamingServicesCore] initialising the store's core services failed: ") +
                                 e.what());
    }
}

}  // namespace QuorvexGames::Ramfold::Services::Purchases
