#pragma once

#include <vector>

#include "game/GamePlay/Data/FieldData.h"
#include "game/Services/BotService/IBot.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// The scripted opponent of the tutorial match: two fixed shots, then none.
class TutorialBot final : public IBot {
public:
    TutorialBot();
    // With the field it shoots at, a request past the script (or a scripted tile already shot)
    // takes a random shootable tile instead of aiming off the board.
    explicit TutorialBot(GamePlay::Data::FieldDataPtr fieldData);

    int GetMoveDelay(bool isBoosted) override;
    GamePlay::Data::Vector2 GetShotCoordinates() override;
    void SetLastShotResult(GamePlay::Data::TileDataPtr tileData) override;

private:
    static constexpr int MOVE_DELAY_MS = 2000;

    GamePlay::Data::FieldDataPtr _fieldData;
    std::vector<GamePlay::Data::Vector2> _shotCoordinates;
    int _currentShotIndex = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
