/*
 * Points the config at the service list inside an analytics asset instead of copying it, and
 * answers with an empty list until such an asset has been accepted.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/AnalyticConfigData.h"

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AnalyticsSettings.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

void AnalyticConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    const auto settings = std::dynamic_pointer_cast<const ScriptableData::AnalyticsSettings>(data);
    // A null pointer or another asset type leaves the current list in place.
    if (settings == nullptr) return;
    // Shares the asset's own list and keeps the asset alive with it.
    _analyticServicesList = {settings, &settings->AnalyticServicesList()};
}

const std::vector<ScriptableData::AnalyticsSourceEnum>& AnalyticConfigData::AnalyticServicesList() const {
    // The static empty vector outlives the call, so a reference can be returned even when no asset
    // has been set.
    static const std::vector<ScriptableData::AnalyticsSourceEnum> NONE;
    return _analyticServicesList ? *_analyticServicesList : NONE;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
