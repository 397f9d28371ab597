#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Random/Random.h"
#include "game/GamePlay/Data/FieldData.h"
#include "game/Services/Configs/Interfaces/Complexity.h"
#include "game/Services/Configs/Interfaces/IBotEvaluationConfig.h"
#include "game/Services/Configs/Interfaces/TimeRangeWeight.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// Think times and shot history shared by the three bot strengths.
class BaseBot {
public:
    virtual ~BaseBot() = default;
    BaseBot(const BaseBot&) = delete;
    BaseBot& operator=(const BaseBot&) = delete;

    virtual Configs::Complexity Complexity() const = 0;
    // Weighted think time in milliseconds.
    virtual int GetMoveDelay(bool isBoosted);

    static std::string PrintCoordinates(const GamePlay::Data::TileDataPtr& tileData);
    static std::string PrintTileCoordinates(const GamePlay::Data::TileList& tiles);

protected:
    // The strength comes in explicitly: the ranges are fetched here, before the subclass exists.
    // Without a seed the think-time generator is seeded from the platform.
    BaseBot(Configs::Complexity complexity, GamePlay::Data::FieldDataPtr fieldData,
            std::shared_ptr<const Configs::IBotEvaluationConfig> config, std::optional<std::uint64_t> randomSeed);

    // Whole seconds of a range chosen by weight.
    int GetWeightedRandomDelay(const std::vector<Configs::TimeRangeWeight>& timeRanges);

    GamePlay::Data::FieldDataPtr _fieldData;
    GamePlay::Data::TileList _shotsHistory;

private:
    void SanitiseRanges(std::vector<Configs::TimeRangeWeight>& timeRanges, const std::string& key);

    Engine::RandomGenerator _random;
    std::vector<Configs::TimeRangeWeight> _nonBoostedTimeRanges;
    std::vector<Configs::TimeRangeWeight> _boostedTimeRanges;
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
