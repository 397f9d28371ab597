/*
 * Carries three integer match settings to and from JSON. The base class passes them through
 * VisitMembers in both directions, and a member absent from the JSON keeps its value, which is 0
 * in a new record.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Match timing.
class GameConfigConfigs final : public FeatureConfigurationRecord<GameConfigConfigs> {
public:
    static constexpr std::string_view KEY = "GameConfigConfigsV1";
    static constexpr std::uint16_t VERSION = 1;

    int MoveTimeLeft = 0;
    int TechnicalMovesLoseLimit = 0;
    int LevelWhenChangeBotComplexity = 0;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        // The JSON names start in lower case, unlike the fields. Lookup is case-sensitive, so a
        // "MoveTimeLeft" member would be passed over.
        visit("moveTimeLeft", record.MoveTimeLeft);
        visit("technicalMovesLoseLimit", record.TechnicalMovesLoseLimit);
        visit("levelWhenChangeBotComplexity", record.LevelWhenChangeBotComplexity);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
