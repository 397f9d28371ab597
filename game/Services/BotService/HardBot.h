/*
 * Declares the bot that adds a corner search to BaseBot's field and shot history and offers the
 * result through IBot.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/Services/BotService/BaseBot.h"
#include "game/Services/BotService/IBot.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// Guided shots around known tiles take priority; the two private helpers matter when there are
// none. Calls alternate between GetShotCoordinates and SetLastShotResult, since the helpers depend
// on an up-to-date history.
class HardBot final : public BaseBot, public IBot {
public:
    HardBot(GamePlay::Data::FieldDataPtr fieldData, std::shared_ptr<const Configs::IBotEvaluationConfig> config,
            std::optional<std::uint64_t> randomSeed = std::nullopt);

    Configs::Complexity Complexity() const override { return Configs::Complexity::Hard; }
    int GetMoveDelay(bool isBoosted) override { return BaseBot::GetMoveDelay(isBoosted); }
    GamePlay::Data::Vector2 GetShotCoordinates() override;
    void SetLastShotResult(GamePlay::Data::TileDataPtr tileData) override;

private:
    // True when the misses since the last hit are even in number, none included.
    bool IsHasTwoMissesInTheRow() const;
    // Picks at random from the corner and border tiles, then from all available ones, and returns
    // default coordinates if both lists are empty.
    GamePlay::Data::Vector2 GetNextCorner() const;
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
