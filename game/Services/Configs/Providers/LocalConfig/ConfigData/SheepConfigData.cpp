#include "game/Services/Configs/Providers/LocalConfig/ConfigData/SheepConfigData.h"

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SheepConfigSettings.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

void SheepConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    const auto* settings = dynamic_cast<const ScriptableData::SheepConfigSettings*>(data.get());
    if (settings == nullptr) return;
    _minutesForSheep = settings->MinutesForSheep();
    _coinsForSheep = settings->CoinsForSheep();
    _sheepAmountForAds = settings->SheepAmountForAds();
    _maxAdsPerDay = settings->MaxAdsPerDay();
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
