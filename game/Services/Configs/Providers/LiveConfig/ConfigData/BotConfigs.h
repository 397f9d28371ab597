#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "game/Services/Configs/Interfaces/IBotConfig.h"
#include "game/Services/Configs/Interfaces/IBotEvaluationConfig.h"
#include "game/Services/Configs/Interfaces/IEasyBotInitialPhaseConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBotLevel.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Bot strength limits: the record whose BarNumber is the level; levels past
// the table play with its last record.
class BotLevel : public IBotConfig, public Providers::LiveConfig::ILiveConfig {
public:
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    // Safe values: the easy bot whatever the win rate.
    float EasyBotLimit() const override { return _source ? _source->EasyBotLimit : 1.0F; }
    float MediumBotLimit() const override { return _source ? _source->MediumBotLimit : 1.0F; }
    float HardBotLimit() const override { return _source ? _source->HardBotLimit : 1.0F; }
    float SuperHardBotLimit() const override { return _source ? _source->SuperHardBotLimit : 1.0F; }

private:
    std::shared_ptr<const Providers::LiveConfig::LiveConfigBotLevel> _source;
    std::string _missingData;
};

// Bot think times by strength and move kind. Records whose texts name no
// strength or move kind, and a second record for one pair, are left out.
class BotEvaluationConfig : public IBotEvaluationConfig, public Providers::LiveConfig::ILiveConfig {
public:
    // The shipped bots think at most 6 s; a longer think only keeps the player
    // waiting, and at the limit a match still ends within minutes.
    static constexpr int MAX_THINK_SECONDS = 10;
    // Three weights of this size still sum inside int.
    static constexpr int MAX_WEIGHT = 1'000'000;

    using Evaluations = std::map<std::pair<Complexity, MoveType>, std::array<TimeRangeWeight, 3>>;

    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    const Evaluations& BotEvaluations() const override { return _botEvaluations; }

private:
    Evaluations _botEvaluations;
    std::string _missingData;
};

// The easy bot's opening misses by tile-count range, in record order; a
// second record for one range is left out.
class EasyBotInitialPhaseConfig : public IEasyBotInitialPhaseConfig, public Providers::LiveConfig::ILiveConfig {
public:
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    const MissWeightsMap& MissWeights() const override { return _missWeights; }
    static constexpr int MAX_WEIGHT = BotEvaluationConfig::MAX_WEIGHT;

private:
    MissWeightsMap _missWeights;
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
