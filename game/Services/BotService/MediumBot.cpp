/*
 * Chooses a random work-around tile when there is one and otherwise a random tile from all that
 * can be shot. The choice is read from the field on each call, and GetShootableCoordinates has the
 * last word on the result.
 */
#include "game/Services/BotService/MediumBot.h"

#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/ListUtils.h"
#include "game/Services/BotService/BotExtension.h"

namespace QuorvexGames::Ramfold::Services::BotService {

using namespace GamePlay::Data;
using CoreUtilities::ListUtils;

MediumBot::MediumBot(FieldDataPtr fieldData, std::shared_ptr<const Configs::IBotEvaluationConfig> config,
                     std::optional<std::uint64_t> randomSeed)
    : BaseBot(Configs::Complexity::Medium, std::move(fieldData), std::move(config), randomSeed) {}

// Unlike EasyBot, it looks for work-around tiles whatever the last shot did, so a hit does not
// stop the follow-up.
Vector2 MediumBot::GetShotCoordinates() {
    Vector2 coordinates;
    const TileList workAround = BotExtension::GetWorkAroundTiles(*_fieldData);
    const TileList& pool = workAround.empty() ? BotExtension::GetAvailableToShotTiles(*_fieldData) : workAround;
    // An empty pool becomes a null tile here, so GetRandom is not called on an empty list and the
    // error branch below handles the case.
    const TileDataPtr chosen = pool.empty() ? nullptr : ListUtils::GetRandom(pool);
    if (chosen) {
        coordinates = chosen->Coordinates;
    } else {
        DebugManager::WriteError("[MediumBot] : no available tile found.");
    }
    return BotExtension::GetShootableCoordinates(*_fieldData, coordinates, "[MediumBot]");
}

void MediumBot::SetLastShotResult(TileDataPtr tileData) {
    if (tileData) _shotsHistory.push_back(std::move(tileData));
}

}  // namespace QuorvexGames::Ramfold::Services::BotService
