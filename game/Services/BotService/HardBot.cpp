/*
 * Chooses a shot by trying three sources in order. Work-around tiles come first; without them, an
 * odd number of shots since the last hit leads to the corner group that follows the last shot, and
 * an even number leads to a random corner or border tile. SetLastShotResult feeds the history
 * behind that count and empties it when a formation is revealed, so each result must be reported
 * before the next shot is requested.
 */
#include "game/Services/BotService/HardBot.h"

#include <algorithm>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/ListUtils.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/Services/BotService/BotExtension.h"

namespace QuorvexGames::Ramfold::Services::BotService {

using namespace GamePlay::Data;
using CoreUtilities::ListUtils;
using GamePlay::Extensions::FieldDataExtension;

HardBot::HardBot(FieldDataPtr fieldData, std::shared_ptr<const Configs::IBotEvaluationConfig> config,
                 std::optional<std::uint64_t> randomSeed)
    : BaseBot(Configs::Complexity::Hard, std::move(fieldData), std::move(config), randomSeed) {}

Vector2 HardBot::GetShotCoordinates() {
    const TileList workAround = BotExtension::GetWorkAroundTiles(*_fieldData);
    DebugManager::WriteLog("[HardBot] workAroundTiles: " + PrintTileCoordinates(workAround));
    if (!workAround.empty()) {
        const TileDataPtr tile = ListUtils::GetRandom(workAround);
        DebugManager::WriteLog("[HardBot] workAroundTiles get fro the list: " + PrintCoordinates(tile));
        return BotExtension::GetShootableCoordinates(*_fieldData, tile->Coordinates, "[HardBot]");
    }

    // Going on from the last shot needs an odd count: after one miss the bot tries the
    // neighbouring group, after two it picks a new corner.
    if (!IsHasTwoMissesInTheRow()) {
        if (_shotsHistory.empty()) {
            DebugManager::WriteError("[HardBot] : no last hit found.");
        } else {
            const Vector2 last = _shotsHistory.back()->Coordinates;
            const TileList nextTiles = BotExtension::GetNextCornerTileGroup(*_fieldData, last.x, last.y);
            DebugManager::WriteLog("[HardBot] nextTiles: " + PrintTileCoordinates(nextTiles));
            // Takes the first eligible tile in the group's own order, not a random one; if none is
            // eligible, control falls through to GetNextCorner.
            const auto next = std::find_if(nextTiles.begin(), nextTiles.end(), BotExtension::IsEligibleForHit);
            if (next != nextTiles.end()) {
                DebugManager::WriteLog("[HardBot] nextTile get from the list: " + PrintCoordinates(*next));
                return BotExtension::GetShootableCoordinates(*_fieldData, (*next)->Coordinates, "[HardBot]");
            }
        }
    }
    return BotExtension::GetShootableCoordinates(*_fieldData, GetNextCorner(), "[HardBot]");
}

Vector2 HardBot::GetNextCorner() const {
    TileList tiles = BotExtension::GetCornerAndBorderTiles(*_fieldData);
    DebugManager::WriteLog("[HardBot] GetNextCorner: " + PrintTileCoordinates(tiles));
    // When the corners and borders are used up, the choice widens to all tiles that can still be
    // shot.
    if (tiles.empty()) {
        DebugManager::WriteLog("[HardBot] GetNextCorner: corners empty, getting all available tiles");
        tiles = BotExtension::GetAvailableToShotTiles(*_fieldData);
    }
    if (tiles.empty()) {
        DebugManager::WriteError("GetNextCorner - no available tile was found! How is the game not over?");
        // The default coordinates are no real choice; GetShotCoordinates still passes them through
        // GetShootableCoordinates.
        return {};
    }
    const TileDataPtr tile = ListUtils::GetRandom(tiles);
    DebugManager::WriteLog("[HardBot] GetNextCorner get from the list: " + PrintCoordinates(tile));
    return tile->Coordinates;
}

bool HardBot::IsHasTwoMissesInTheRow() const {
    // Searches from the newest entry back, so the distance is the number of entries after the last
    // hit: hit, miss, miss gives 2 and true, while hit, miss gives 1 and false. With no hit at all
    // it is the whole history size, and an empty history gives 0 and true.
    const auto lastHit = std::find_if(_shotsHistory.rbegin(), _shotsHistory.rend(),
                                      [](const TileDataPtr& tile) { return Is<TileHitType>(tile->TileType); });
    const auto sinceLastHit = std::distance(_shotsHistory.rbegin(), lastHit);
    return sinceLastHit % 2 == 0;
}

// A shot that completes a formation restarts the history, so the next unguided shot is a corner.
void HardBot::SetLastShotResult(TileDataPtr tileData) {
    if (!tileData) return;
    _shotsHistory.push_back(tileData);
    // A miss stays in the history and so flips the even or odd count that GetShotCoordinates
    // checks; it needs no formation lookup.
    if (Is<TileMissType>(tileData->TileType)) return;
    const TileList formation = FieldDataExtension::GetFormationTiles(*_fieldData, tileData->FormationGroupIndex);
    // One revealed tile in the formation is enough to treat the whole formation as completed.
    const bool revealed = std::any_of(formation.begin(), formation.end(),
                                      [](const TileDataPtr& tile) { return Is<TileRevealedType>(tile->TileType); });
    if (revealed) _shotsHistory.clear();
}

}  // namespace QuorvexGames::Ramfold::Services::BotService
