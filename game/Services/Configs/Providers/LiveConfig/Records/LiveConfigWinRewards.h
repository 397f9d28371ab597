/*
 * Holds the rewards of a won match for one bar, along with what ads may add to them, and compares
 * such records by bar. It computes no reward itself; the amounts, the multiplier and the limits
 * are handed on as read.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Rewards of a won match.
class LiveConfigWinRewards final : public FeatureConfigurationRecord<LiveConfigWinRewards> {
public:
    static constexpr std::string_view KEY = "WinRewardsConfig";
    static constexpr std::uint16_t VERSION = 1;

    int BarNumber = 0;
    int CoinsAmount = 0;
    int BonusCoinPerSurvivingSheep = 0;
    int SheepPerAd = 0;
    // Left out of the JSON, the multiplier is 0 and not 1, so a product with it would be 0.
    int AdCoinsMultiplier = 0;
    int MaxSheepAdsAllowed = 0;
    int MaxCoinsAdsAllowed = 0;

    int Compare(const FeatureConfigurationData* other) const override {
        // Records for the same bar tie, whatever their rewards.
        return CompareByLevel(other, &LiveConfigWinRewards::BarNumber);
    }

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        // Each pair ties a field to its JSON name for both directions, so a new field needs one
        // line here.
        visit("BarNumber", record.BarNumber);
        visit("CoinsAmount", record.CoinsAmount);
        visit("BonusCoinPerSurvivingSheep", record.BonusCoinPerSurvivingSheep);
        visit("SheepPerAd", record.SheepPerAd);
        visit("AdCoinsMultiplier", record.AdCoinsMultiplier);
        visit("MaxSheepAdsAllowed", record.MaxSheepAdsAllowed);
        visit("MaxCoinsAdsAllowed", record.MaxCoinsAdsAllowed);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
