#pragma once

#include <array>
#include <map>
#include <utility>

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/Complexity.h"
#include "game/Services/Configs/Interfaces/MoveType.h"
#include "game/Services/Configs/Interfaces/TimeRangeWeight.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Bot think times.
class IBotEvaluationConfig : public IConfig {
public:
    virtual const std::map<std::pair<Complexity, MoveType>, std::array<TimeRangeWeight, 3>>& BotEvaluations() const = 0;  // three weighted ranges per strength and move kind
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
