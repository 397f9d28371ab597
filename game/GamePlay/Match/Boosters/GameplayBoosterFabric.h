#pragma once

#include <memory>

#include "game/GamePlay/Match/Boosters/IGameplayBooster.h"

namespace QuorvexGames::Ramfold::GamePlay {

class MatchService;

// Makes the booster object of a shape.
class GameplayBoosterFabric {
public:
    explicit GameplayBoosterFabric(std::shared_ptr<MatchService> matchService);
    // A usage type outside the enumeration is a programming error: std::out_of_range.
    std::shared_ptr<IGameplayBooster> GetGameplayBoosterByUsageType(Services::Configs::BoosterUsageType usageType,
                                                                    int boosterId) const;

private:
    std::shared_ptr<MatchService> _matchService;
};

}  // namespace QuorvexGames::Ramfold::GamePlay
