/*
 * Picks shots in two phases. The constructor counts the field's empty and sheep tiles, finds the
 * configured range that holds this count and turns its weights into _movesToMiss. While
 * _shotsHistory is shorter than that, GetShotCoordinates prefers tiles without sheep; later it
 * follows up with work-around tiles after a miss, or else draws from all eligible tiles. Results
 * must come back through SetLastShotResult, because the length and last entry of the history steer
 * the next choice.
 */
#include "game/Services/BotService/EasyBot.h"

#include <string>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/ListUtils.h"
#include "game/Services/BotService/BotBehaviourExtension.h"
#include "game/Services/BotService/BotExtension.h"

namespace QuorvexGames::Ramfold::Services::BotService {

using namespace GamePlay::Data;
using CoreUtilities::ListUtils;

EasyBot::EasyBot(FieldDataPtr fieldData, std::shared_ptr<const Configs::IBotEvaluationConfig> config,
                 std::shared_ptr<const Configs::IEasyBotInitialPhaseConfig> initialPhaseConfig,
                 std::optional<std::uint64_t> randomSeed)
    : BaseBot(Configs::Complexity::Easy, std::move(fieldData), std::move(config), randomSeed) {
    // Without this config, or with an empty weights map, _movesToMiss stays 0 and the bot starts
    // in the regular phase.
    if (!initialPhaseConfig) {
        DebugManager::WriteError("[EasyBot] : Initial phase config is not set.");
        return;
    }
    const Configs::MissWeightsMap& missWeights = initialPhaseConfig->MissWeights();
    if (missWeights.empty()) return;

    int tilesCount = 0;
    for (const TileDataPtr& tile : _fieldData->Tiles) {
        if (tile && (Is<TileEmptyType>(tile->TileType) || Is<TileSheepType>(tile->TileType))) ++tilesCount;
    }
    const Configs::MissWeightsMap::value_type* chosen = nullptr;
    // Both range ends are inclusive and the first match wins: with ranges 1-10 and 11-20, a count
    // of 11 selects the second.
    for (const auto& entry : missWeights) {
        if (entry.first.first <= tilesCount && tilesCount <= entry.first.second) {
            chosen = &entry;
            break;
        }
    }
    // When no range holds the count, the entry keyed {0, 0} serves as the default, and failing
    // that the first entry.
    if (!chosen) {
        for (const auto& entry : missWeights) {
            if (entry.first == std::pair<int, int>{0, 0}) {
                chosen = &entry;
                break;
            }
        }
    }
    if (!chosen) chosen = &missWeights.front();

    _movesToMiss = BotBehaviourExtension::GetMovesToMiss(chosen->second);
    DebugManager::WriteLog("[EasyBot] : Initial phase tiles range " + std::to_string(chosen->first.first) + "-" +
                           std::to_string(chosen->first.second) + ".");
    DebugManager::WriteLog("[EasyBot] : Initial phase tiles count " + std::to_string(tilesCount) +
                           ". Misses should be " + std::to_string(_movesToMiss));
}

Vector2 EasyBot::GetShotCoordinates() {
    const TileList eligible = BotExtension::GetAvailableToShotTiles(*_fieldData);
    Vector2 coordinates;
    // The history size is the shot counter: with _movesToMiss at 3, sizes 0, 1 and 2 are opening
    // shots and the fourth shot is regular.
    if (static_cast<int>(_shotsHistory.size()) < _movesToMiss) {
        TileList withoutSheep;
        for (const TileDataPtr& tile : eligible) {
            if (Is<TileEmptyType>(tile->TileType)) withoutSheep.push_back(tile);
        }
        // Once no empty tile is left, the opening phase draws from all eligible tiles, so such a
        // shot can hit a sheep.
        const TileList& pool = withoutSheep.empty() ? eligible : withoutSheep;
        if (!pool.empty()) {
            coordinates = ListUtils::GetRandom(pool)->Coordinates;
            DebugManager::WriteLog("[EasyBot] : Initial phase miss applied.");
            return BotExtension::GetShootableCoordinates(*_fieldData, coordinates, "[EasyBot]");
        }
    }

    DebugManager::WriteLog("[EasyBot] : Regular phase turn applied.");
    // After a hit or a reveal, and before the first result, workAround stays empty and the shot is
    // drawn from all eligible tiles.
    const bool lastShotMissed = !_shotsHistory.empty() && !Is<TileHitType>(_shotsHistory.back()->TileType) &&
                                !Is<TileRevealedType>(_shotsHistory.back()->TileType);
    const TileList workAround = lastShotMissed ? BotExtension::GetWorkAroundTiles(*_fieldData) : TileList{};
    if (!workAround.empty()) {
        coordinates = ListUtils::GetRandom(workAround)->Coordinates;
    } else if (!eligible.empty()) {
        coordinates = ListUtils::GetRandom(eligible)->Coordinates;
    } else {
        DebugManager::WriteError("[EasyBot] : no available tile found.");
    }
    return BotExtension::GetShootableCoordinates(*_fieldData, coordinates, "[EasyBot]");
}

// A null result is dropped, so it neither uses up an opening shot nor changes what counts as the
// last shot.
void EasyBot::SetLastShotResult(TileDataPtr tileData) {
    if (tileData) _shotsHistory.push_back(std::move(tileData));
}

}  // namespace QuorvexGames::Ramfold::Services::BotService
