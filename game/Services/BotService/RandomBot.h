/*
 * Declares a bot built directly on IBot, without BaseBot, so it needs a field but no evaluation
 * config.
 */
#pragma once

#include "game/GamePlay/Data/FieldData.h"
#include "game/Services/BotService/IBot.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// Shoots any shootable tile after 2 to 3 seconds.
class RandomBot final : public IBot {
public:
    explicit RandomBot(GamePlay::Data::FieldDataPtr fieldData);

    int GetMoveDelay(bool isBoosted) override;
    GamePlay::Data::Vector2 GetShotCoordinates() override;
    void SetLastShotResult(GamePlay::Data::TileDataPtr tileData) override;

private:
    // May be null; GetShotCoordinates checks it before use.
    GamePlay::Data::FieldDataPtr _fieldData;
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
