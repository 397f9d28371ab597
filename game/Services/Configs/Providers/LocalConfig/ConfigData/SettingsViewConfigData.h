/*
 * Answers settings view lookups by type from a list that belongs to the settings asset and is
 * shared, not copied.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/Interfaces/ISettingsViewConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsViewState.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

class SettingsViewConfigData : public ISettingsViewConfig, public ILocalConfig {
public:
    // Keeps the list of SettingsViewSettings itself.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

    // Logs an error and returns a newly created state when the type has no entry or no asset was
    // accepted yet.
    std::shared_ptr<const Configs::ScriptableData::SettingsViewState> GetStateByViewType(
        Configs::ScriptableData::SettingsViewType settingsViewType) const override;

private:
    // Null until an asset is accepted; afterwards it keeps the whole asset alive, not just the
    // list.
    std::shared_ptr<const std::vector<Configs::ScriptableData::SettingsViewStates>> _states;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
