/*
 * Picks a random shootable tile straight from the field on each call and keeps no memory of
 * earlier shots.
 */
#include "game/Services/BotService/RandomBot.h"

#include <utility>

#include "engine/Random/Random.h"
#include "game/CoreUtilities/ListUtils.h"
#include "game/Services/BotService/BotExtension.h"

namespace QuorvexGames::Ramfold::Services::BotService {

using GamePlay::Data::Vector2;

RandomBot::RandomBot(GamePlay::Data::FieldDataPtr fieldData) : _fieldData(std::move(fieldData)) {}

// The delay is drawn anew for each move, in milliseconds, and a boosted match does not shorten it.
int RandomBot::GetMoveDelay(bool /*isBoosted*/) { return Engine::Random::Range(2000, 3000); }

Vector2 RandomBot::GetShotCoordinates() {
    // Without a field there is nothing to choose from or check against, so the answer is the fixed
    // tile (0, 0).
    if (!_fieldData) return {0, 0};
    const GamePlay::Data::TileList eligible = BotExtension::GetAvailableToShotTiles(*_fieldData);
    const Vector2 coordinates = eligible.empty() ? Vector2{0, 0} : CoreUtilities::ListUtils::GetRandom(eligible)->Coordinates;
    return BotExtension::GetShootableCoordinates(*_fieldData, coordinates, "[RandomBot]");
}

// Results can be ignored because the next choice reads the current state of the field.
void RandomBot::SetLastShotResult(GamePlay::Data::TileDataPtr /*tileData*/) {}

}  // namespace QuorvexGames::Ramfold::Services::BotService
