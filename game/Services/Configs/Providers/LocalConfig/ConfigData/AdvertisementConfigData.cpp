/*
 * Copies the platform entry out of a settings asset into the config object, which from then on
 * answers from its own copy.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/AdvertisementConfigData.h"

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AdvertisementSettings.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

void AdvertisementConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    const auto* settings = dynamic_cast<const ScriptableData::AdvertisementSettings*>(data.get());
    // The cast gives null for a null pointer as well as for another asset type; either way the
    // earlier entry stays.
    if (settings == nullptr) return;
    _platform = settings->Platform();
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
