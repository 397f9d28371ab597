/*
 * Declares the bot that joins BaseBot, which holds the field and shot history, with the IBot
 * interface that a match calls. One planned number, worked out at construction, decides when its
 * opening phase ends.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/Services/BotService/BaseBot.h"
#include "game/Services/BotService/IBot.h"
#include "game/Services/Configs/Interfaces/IEasyBotInitialPhaseConfig.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// Opens with a planned number of shots at tiles without sheep, then hunts only after a miss.
class EasyBot final : public BaseBot, public IBot {
public:
    EasyBot(GamePlay::Data::FieldDataPtr fieldData, std::shared_ptr<const Configs::IBotEvaluationConfig> config,
            std::shared_ptr<const Configs::IEasyBotInitialPhaseConfig> initialPhaseConfig,
            std::optional<std::uint64_t> randomSeed = std::nullopt);

    // Overrides a virtual from the BaseBot side, as IBot declares no such method.
    Configs::Complexity Complexity() const override { return Configs::Complexity::Easy; }
    int GetMoveDelay(bool isBoosted) override { return BaseBot::GetMoveDelay(isBoosted); }
    GamePlay::Data::Vector2 GetShotCoordinates() override;
    void SetLastShotResult(GamePlay::Data::TileDataPtr tileData) override;

private:
    // Length of the opening phase, compared with the number of recorded shots; 0 means no opening
    // phase.
    int _movesToMiss = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
