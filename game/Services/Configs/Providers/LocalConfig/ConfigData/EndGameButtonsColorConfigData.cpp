/*
 * Takes the end-game button colours from a settings asset and stores them in members inherited
 * from EndGameColors.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/EndGameButtonsColorConfigData.h"

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/EndGameButtonsColorSettings.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

void EndGameButtonsColorConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    // A raw pointer is enough here, since the values are assigned before the call returns and the
    // asset is not kept.
    const auto* settings = dynamic_cast<const ScriptableData::EndGameButtonsColorSettings*>(data.get());
    // Leaving before the first assignment keeps the earlier colours together when the asset is
    // null or of another type.
    if (settings == nullptr) return;
    _collectColor = settings->CollectColor();
    _okColor = settings->OkColor();
    _loseAdSheepColor = settings->LoseAdSheepColor();
    _winAdCoinColor = settings->WinAdCoinColor();
    _winAdSheepColor = settings->WinAdSheepColor();
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
