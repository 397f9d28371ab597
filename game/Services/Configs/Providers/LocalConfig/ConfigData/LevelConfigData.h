/*
 * Gives level data to users of ILevelConfig straight from the settings asset, which this object
 * keeps alive.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/Interfaces/ILevelConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/LevelData.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

class LevelConfigData : public ILevelConfig, public ILocalConfig {
public:
    // Keeps the list of LevelSettings itself.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

    // The list is empty before the first accepted asset, so check its size before indexing into
    // it.
    const std::vector<ScriptableData::LevelItem>& LevelSettingsList() const override;

private:
    // Built from the asset's shared pointer, so it counts as an owner of the asset and not of the
    // vector alone.
    std::shared_ptr<const std::vector<ScriptableData::LevelItem>> _levelSettingsList;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
