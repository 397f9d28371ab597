/*
 * Serves the sheep settings as plain stored numbers: SetData takes four of them from a local
 * asset, and two further amounts are constants in the class.
 */
#pragma once

#include "game/Services/Configs/Interfaces/ISheepConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

class SheepConfigData : public ISheepConfig, public ILocalConfig {
public:
    // Copies the four values of SheepConfigSettings.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

    // Returns 0 before the first accepted asset, although the range for loading starts at 1, so
    // code that divides by it must run after SetData.
    int MinutesForSheep() const override { return _minutesForSheep; }
    int CoinsForSheep() const override { return _coinsForSheep; }
    int SheepAmountForAds() const override { return _sheepAmountForAds; }
    int MaxAdsPerDay() const override { return _maxAdsPerDay; }
    // Fixed, whatever the asset holds.
    int TimerSheepAmount() const override { return 1; }
    // Also a constant, so SetData has no influence on it.
    int PlaySheepAmount() const { return 10; }

private:
    int _minutesForSheep = 0;
    int _coinsForSheep = 0;
    int _sheepAmountForAds = 0;
    int _maxAdsPerDay = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
