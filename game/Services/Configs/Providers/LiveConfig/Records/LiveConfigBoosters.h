/*
 * Holds, for one bar, a cap and a coin offer for each of three boosters. The values are flat
 * fields and not an array by booster id, so code that starts from an id has to pick the matching
 * group itself. VisitMembers ties the fields to their JSON names for reading and writing.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Booster caps and coin offers; the three column groups are booster ids 0, 1 and 2.
class LiveConfigBoosters final : public FeatureConfigurationRecord<LiveConfigBoosters> {
public:
    static constexpr std::string_view KEY = "BoostersConfig";
    static constexpr std::uint16_t VERSION = 1;

    // This class does not override Compare, so BarNumber is plain data here and CompareByLevel is
    // not used.
    int BarNumber = 0;
    int TrimmerStrikerCap = 0;
    int BladeRunnerCap = 0;
    int MowmentumCap = 0;
    int TrimmerStrikerOfferAmount = 0;
    int TrimmerStrikerOfferPrice = 0;
    int BladeRunnerOfferAmount = 0;
    int BladeRunnerOfferPrice = 0;
    int MowmentumOfferAmount = 0;
    int MowmentumOfferPrice = 0;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("BarNumber", record.BarNumber);
        // The JSON names join their parts with underscores and write "offer" in lower case. They
        // must match exactly, since an unmatched name is not an error and leaves the field
        // unchanged.
        visit("TrimmerStriker_Cap", record.TrimmerStrikerCap);
        visit("BladeRunner_Cap", record.BladeRunnerCap);
        visit("Mowmentum_Cap", record.MowmentumCap);
        visit("TrimmerStriker_offer_Amount", record.TrimmerStrikerOfferAmount);
        visit("TrimmerStriker_offer_Price", record.TrimmerStrikerOfferPrice);
        visit("BladeRunner_offer_Amount", record.BladeRunnerOfferAmount);
        visit("BladeRunner_offer_Price", record.BladeRunnerOfferPrice);
        visit("Mowmentum_offer_Amount", record.MowmentumOfferAmount);
        visit("Mowmentum_offer_Price", record.MowmentumOfferPrice);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
