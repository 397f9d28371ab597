/*
 * Holds the star numbers of one level bar and lets records of this type be compared by bar. JSON
 * passes through VisitMembers in both directions.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// The level bar.
class LiveConfigBarProgression final : public FeatureConfigurationRecord<LiveConfigBarProgression> {
public:
    static constexpr std::string_view KEY = "BarProgression";
    static constexpr std::uint16_t VERSION = 1;

    int BarNumber = 0;
    int BarStars = 0;
    int TotalStars = 0;

    int Compare(const FeatureConfigurationData* other) const override {
        // BarNumber plays the part of the level. A null or a record of another type gives 0, so a
        // 0 result alone does not prove equal bars.
        return CompareByLevel(other, &LiveConfigBarProgression::BarNumber);
    }

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("BarNumber", record.BarNumber);
        visit("BarStars", record.BarStars);
        visit("TotalStars", record.TotalStars);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
