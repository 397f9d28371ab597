#pragma once

#include "game/GamePlay/Data/TileData.h"
#include "game/GamePlay/Data/Vector2.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// A bot's behaviour in a match: how long it thinks and where it shoots.
class IBot {
public:
    virtual ~IBot() = default;

    // Milliseconds to wait before the move.
    virtual int GetMoveDelay(bool isBoosted) = 0;
    // (row, column) of the tile to shoot.
    virtual GamePlay::Data::Vector2 GetShotCoordinates() = 0;
    // The tile the bot's last shot changed, in its new state.
    virtual void SetLastShotResult(GamePlay::Data::TileDataPtr tileData) = 0;

protected:
    IBot() = default;
    IBot(const IBot&) = default;
    IBot& operator=(const IBot&) = default;
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
