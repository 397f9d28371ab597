/*
 * Holds four numbers for gaining sheep: the minutes for one, the coins for one, the amount given
 * for ads and the daily ad cap. They start at zero and are set by the befriended reader, so code
 * that divides by the minutes must not do so on an unfilled object.
 */
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// Offline copy of the flock refill and sheep prices.
class SheepConfigSettings : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "SheepConfigSettings";

    int MinutesForSheep() const { return _minutesForSheep; }
    int CoinsForSheep() const { return _coinsForSheep; }
    int SheepAmountForAds() const { return _sheepAmountForAds; }
    int MaxAdsPerDay() const { return _maxAdsPerDay; }

    friend void from_json(const nlohmann::json& json, SheepConfigSettings& settings);

private:
    int _minutesForSheep = 0;
    int _coinsForSheep = 0;
    int _sheepAmountForAds = 0;
    int _maxAdsPerDay = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
