/*
 * Publishes the level list of a settings asset without copying it.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/LevelConfigData.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

void LevelConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    const auto settings = std::dynamic_pointer_cast<const ScriptableData::LevelSettings>(data);
    // Null or another asset type changes nothing, so levels set earlier remain available.
    if (settings == nullptr) return;
    // Replacing the pointer also gives up the share in the previous asset, and references into its
    // list end with it if nobody else holds it.
    _levelSettingsList = {settings, &settings->LevelsData()};
}

const std::vector<ScriptableData::LevelItem>& LevelConfigData::LevelSettingsList() const {
    static const std::vector<ScriptableData::LevelItem> NONE;
    return _levelSettingsList ? *_levelSettingsList : NONE;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
