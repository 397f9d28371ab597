/*
 * Describes one downloaded record that ties a range to five miss values, and names its JSON
 * members. It is created through its KEY and walked through VisitMembers, like the other record
 * classes.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// The easy bot's planned opening misses for one range of shootable tiles.
class EasyBotInitialPhase final : public FeatureConfigurationRecord<EasyBotInitialPhase> {
public:
    static constexpr std::string_view KEY = "EasyBotInitialPhaseConfig";
    static constexpr std::uint16_t VERSION = 1;

    // Members absent from the JSON keep these zero defaults.
    int MinRange = 0;
    int MaxRange = 0;
    int Misses2 = 0;
    int Misses3 = 0;
    int Misses4 = 0;
    int Misses5 = 0;
    int Misses6 = 0;

    // Visits in declaration order, which the base class promises for written JSON, so keep the two
    // lists in step.
    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("minRange", record.MinRange);
        visit("maxRange", record.MaxRange);
        visit("misses2", record.Misses2);
        visit("misses3", record.Misses3);
        visit("misses4", record.Misses4);
        visit("misses5", record.Misses5);
        visit("misses6", record.Misses6);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
