#include "game/Services/Configs/Providers/LocalConfig/ConfigData/NewPlayerConfigData.h"

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/NewPlayerDataSettings.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

void NewPlayerConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    const auto* settings = dynamic_cast<const ScriptableData::NewPlayerDataSettings*>(data.get());
    if (settings == nullptr) return;
    _level = settings->Level();
    _maxFlockSize = settings->MaxFlockSize();
    _sheepCount = settings->SheepCount();
    _firstBoosterAmount = settings->FirstBoosterAmount();
    _stars = settings->Stars();
    _coins = settings->Coins();
    _adsLimit = settings->AdsLimit();
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
