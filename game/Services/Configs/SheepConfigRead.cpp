/*
 * Reads the sheep configuration and checks its price, turning failures into a logged line and an
 * empty result.
 */
#include "game/Services/Configs/SheepConfigRead.h"

#include <exception>
#include <utility>

#include "engine/Tasks/Cancellation.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Configs {

Engine::Tasks::Task<std::shared_ptr<ISheepConfig>> ReadSheepConfig(std::shared_ptr<IConfigService> configs,
                                                                   std::string tag) {
    std::shared_ptr<ISheepConfig> config;
    if (configs) {
        try {
            auto request = configs->GetConfig<ISheepConfig>(0);
            config = co_await std::move(request);
        } catch (const Engine::Tasks::OperationCanceledException&) {
            // Stands before the general handler so that a cancellation is passed on and not logged
            // as a failed read.
            throw;
        } catch (const std::exception& error) {
            DebugManager::WriteError(tag + "the sheep configuration could not be read: " + error.what());
            // Returns here so that the message below does not log the same failure twice.
            co_return nullptr;
        }
    }
    // Reached with null when there is no service or when the service answered null.
    if (!config) DebugManager::WriteError(tag + "there is no sheep configuration.");
    co_return config;
}

std::optional<int> SheepCoinPrice(const ISheepConfig& config, const std::string& tag) {
    // 0 is a valid price and is returned as such; -1 is logged and gives none.
    if (config.CoinsForSheep() >= 0) return config.CoinsForSheep();
    DebugManager::WriteError(tag + "the sheep price " + std::to_string(config.CoinsForSheep()) +
                             " is below 0; no sheep are sold.");
    return std::nullopt;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
