#pragma once

#include <utility>
#include <vector>

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// (min tiles, max tiles) -> weights of 2..6 misses, in record order: the bot
// takes the first range that holds its tile count, so order matters.
using MissWeightsMap = std::vector<std::pair<std::pair<int, int>, std::vector<int>>>;

// The easy bot's planned opening misses.
class IEasyBotInitialPhaseConfig : public IConfig {
public:
    virtual const MissWeightsMap& MissWeights() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
