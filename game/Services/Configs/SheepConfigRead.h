#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Tasks/Task.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/ISheepConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The sheep configuration at level 0, or null with an error line starting with `tag` when there is
// none or it could not be read. A cancelled read stays cancelled.
Engine::Tasks::Task<std::shared_ptr<ISheepConfig>> ReadSheepConfig(std::shared_ptr<IConfigService> configs,
                                                                   std::string tag);

// The coin price of one sheep, or none with an error line when it is below 0: a negative price
// would pay the player for buying.
std::optional<int> SheepCoinPrice(const ISheepConfig& config, const std::string& tag);

}  // namespace QuorvexGames::Ramfold::Services::Configs
