/*
 * Holds the flock limits of one bar and compares such records by bar. The numbers are taken as
 * they come: reading checks that they are 32-bit integers, not that they agree with one another.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Size of a match field's flock.
class LiveConfigBoard final : public FeatureConfigurationRecord<LiveConfigBoard> {
public:
    static constexpr std::string_view KEY = "BoardConfig";
    static constexpr std::uint16_t VERSION = 1;

    int BarNumber = 0;
    int SheepAmount = 0;
    int FormationsAmount = 0;
    int MaxSheepPerFormation = 0;
    int MaxSingleSheep = 0;

    int Compare(const FeatureConfigurationData* other) const override {
        // The member pointer tells the shared compare which field is the level; other types and
        // null come out as 0.
        return CompareByLevel(other, &LiveConfigBoard::BarNumber);
    }

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        // A field left out of this list would be neither read nor written, yet Combine would still
        // copy it.
        visit("BarNumber", record.BarNumber);
        visit("SheepAmount", record.SheepAmount);
        visit("FormationsAmount", record.FormationsAmount);
        visit("MaxSheepPerFormation", record.MaxSheepPerFormation);
        visit("MaxSingleSheep", record.MaxSingleSheep);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
