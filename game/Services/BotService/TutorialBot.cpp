/*
 * Plays back a fixed list of shots, moving one step on with each request. With a field, each shot
 * passes through GetShootableCoordinates; without one, the scripted coordinates are returned as
 * they are.
 */
#include "game/Services/BotService/TutorialBot.h"

#include <limits>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/BotService/BotExtension.h"

namespace QuorvexGames::Ramfold::Services::BotService {

using GamePlay::Data::Vector2;

TutorialBot::TutorialBot() : TutorialBot(nullptr) {}

TutorialBot::TutorialBot(GamePlay::Data::FieldDataPtr fieldData)
    : _fieldData(std::move(fieldData)), _shotCoordinates{{2, 1}, {2, 2}} {}

int TutorialBot::GetMoveDelay(bool /*isBoosted*/) { return MOVE_DELAY_MS; }

Vector2 TutorialBot::GetShotCoordinates() {
    // The index advances on each request, not on a reported result, so asking twice for one move
    // uses up two scripted shots.
    const int index = _currentShotIndex++;
    // Infinity marks "no scripted shot" and matches no tile. The third request has index 2, past
    // the two entries, and keeps this value.
    Vector2 coordinates{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    if (index >= 0 && index < static_cast<int>(_shotCoordinates.size())) {
        coordinates = _shotCoordinates[static_cast<std::size_t>(index)];
    }
    // Without a field the infinite coordinates reach the caller once the script has run out, so
    // callers must be ready for them.
    if (!_fieldData) {
        if (index >= static_cast<int>(_shotCoordinates.size())) {
            DebugManager::WriteError("[TutorialBot] : no scripted shot left and no field to choose from.");
        }
        return coordinates;
    }
    return BotExtension::GetShootableCoordinates(*_fieldData, coordinates, "[TutorialBot]");
}

void TutorialBot::SetLastShotResult(GamePlay::Data::TileDataPtr /*tileData*/) {}

}  // namespace QuorvexGames::Ramfold::Services::BotService
