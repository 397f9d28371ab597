/*
 * Turns a booster usage type into a new booster object bound to the shared match service. Each
 * call makes a fresh object, so the last previewed tile remembered by one drag never carries over
 * to the next.
 */
#include "game/GamePlay/Match/Boosters/GameplayBoosterFabric.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "game/GamePlay/Match/Boosters/MultiTileBoosterBase.h"

namespace QuorvexGames::Ramfold::GamePlay {

using Services::Configs::BoosterUsageType;

GameplayBoosterFabric::GameplayBoosterFabric(std::shared_ptr<MatchService> matchService)
    : _matchService(std::move(matchService)) {}

std::shared_ptr<IGameplayBooster> GameplayBoosterFabric::GetGameplayBoosterByUsageType(BoosterUsageType usageType,
                                                                                       int boosterId) const {
    // The switch has no default: a value cast from outside the enumeration matches no case and
    // reaches the throw below.
    switch (usageType) {
        case BoosterUsageType::TwoInRow: return std::make_shared<TwoInRowBooster>(_matchService, boosterId);
        case BoosterUsageType::QuadSquare: return std::make_shared<QuadSquareBooster>(_matchService, boosterId);
        case BoosterUsageType::VerticalLine: return std::make_shared<VerticalLineBooster>(_matchService, boosterId);
    }
    throw std::out_of_range("boosterId: Missing booster usage with id " + std::to_string(boosterId) + ".");
}

}  // namespace QuorvexGames::Ramfold::GamePlay
