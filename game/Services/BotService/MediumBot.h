/*
 * Declares the bot between the opening misses of EasyBot and the corner search of HardBot: it has
 * no state of its own beyond what BaseBot keeps.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/Services/BotService/BaseBot.h"
#include "game/Services/BotService/IBot.h"

namespace QuorvexGames::Ramfold::Services::BotService {

class MediumBot final : public BaseBot, public IBot {
public:
    MediumBot(GamePlay::Data::FieldDataPtr fieldData, std::shared_ptr<const Configs::IBotEvaluationConfig> config,
            std::optional<std::uint64_t> randomSeed = std::nullopt);

    Configs::Complexity Complexity() const override { return Configs::Complexity::Medium; }
    // Forwards to BaseBot's delay so that the IBot method has a body in this class.
    int GetMoveDelay(bool isBoosted) override { return BaseBot::GetMoveDelay(isBoosted); }
    GamePlay::Data::Vector2 GetShotCoordinates() override;
    void SetLastShotResult(GamePlay::Data::TileDataPtr tileData) override;
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
