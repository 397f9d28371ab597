/*
 * Adds loading from a local asset to EndGameColors, whose members SetData fills.
 */
#pragma once

#include "game/Services/Configs/EndGameColors.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

// Has no state of its own, so another colour needs a member in the base as well as an assignment
// in SetData.
class EndGameButtonsColorConfigData : public EndGameColors, public ILocalConfig {
public:
    // Copies the five colours of EndGameButtonsColorSettings.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
