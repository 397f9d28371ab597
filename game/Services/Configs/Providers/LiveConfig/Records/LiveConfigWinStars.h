/*
 * Holds the two star limits of one bar and compares such records by bar. The limits are read as
 * floats, with no check of their range or order.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Star thresholds of a won match.
class LiveConfigWinStars final : public FeatureConfigurationRecord<LiveConfigWinStars> {
public:
    // The key is matched as text, so it has to stay exactly as the back end sends it, in lower
    // case.
    static constexpr std::string_view KEY = "winstarspercentsge";
    static constexpr std::uint16_t VERSION = 1;

    int BarNumber = 0;
    float FirstStarLimit = 0.0F;
    float SecondStarLimit = 0.0F;

    int Compare(const FeatureConfigurationData* other) const override {
        // The limits take no part in the comparison.
        return CompareByLevel(other, &LiveConfigWinStars::BarNumber);
    }

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("BarNumber", record.BarNumber);
        visit("FirstStarLimit", record.FirstStarLimit);
        visit("SecondStarLimit", record.SecondStarLimit);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
