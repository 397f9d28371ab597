/*
 * Groups the integer settings for getting sheep back by time, coins or ads, and maps them to JSON
 * under the same names.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Flock refill and sheep prices.
class LiveConfigSheep final : public FeatureConfigurationRecord<LiveConfigSheep> {
public:
    static constexpr std::string_view KEY = "SheepConfig";
    static constexpr std::uint16_t VERSION = 2;

    // Combine assigns the whole record. A member that was missing from the other record's JSON is
    // 0 there and replaces a non-zero value here; the two are not merged field by field.
    int MinutesForSheep = 0;
    int CoinsForSheep = 0;
    int SheepPerAd = 0;
    int MaxAdsPerDay = 0;
    int TimerSheepAmount = 0;
    int PlaySheepAmount = 0;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("MinutesForSheep", record.MinutesForSheep);
        visit("CoinsForSheep", record.CoinsForSheep);
        visit("SheepPerAd", record.SheepPerAd);
        visit("MaxAdsPerDay", record.MaxAdsPerDay);
        visit("TimerSheepAmount", record.TimerSheepAmount);
        visit("PlaySheepAmount", record.PlaySheepAmount);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
