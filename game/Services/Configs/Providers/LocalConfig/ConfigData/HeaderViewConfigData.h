/*
 * Serves header view states from a list shared with the settings asset, either whole or by view
 * type.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/Interfaces/IHeaderViewConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/ObjectState.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

class HeaderViewConfigData : public IHeaderViewConfig, public ILocalConfig {
public:
    // Keeps the list of HeaderViewSettings itself.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

    // Empty until SetData accepts an asset. A held reference must not outlast that asset, which
    // the next accepted SetData may release.
    const std::vector<Configs::ScriptableData::ObjectStates>& States() const override;
    // The result is a shared pointer, so the state can be kept across a later SetData. A type
    // without an entry gives a newly created instance.
    std::shared_ptr<const Configs::ScriptableData::ObjectState> GetStateByViewType(
        Configs::ScriptableData::HeaderViewType headerViewType) const override;

private:
    std::shared_ptr<const std::vector<Configs::ScriptableData::ObjectStates>> _states;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
