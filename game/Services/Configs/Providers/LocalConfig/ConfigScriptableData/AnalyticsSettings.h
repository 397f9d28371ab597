/*
 * Describes the asset that holds the list of analytics sources, filled from JSON through a friend
 * function and read through one getter.
 */
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Interfaces/AnalyticsSourceEnum.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// The analytics sources to start, in order.
class AnalyticsSettings : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "AnalyticsSettings";

    // Must return the member by reference: AnalyticConfigData stores the address of this list
    // together with a share in the asset.
    const std::vector<AnalyticsSourceEnum>& AnalyticServicesList() const { return _analyticServicesList; }

    // Needs friendship to reach the private list, as the class offers no public way to change it.
    friend void from_json(const nlohmann::json& json, AnalyticsSettings& settings);

private:
    std::vector<AnalyticsSourceEnum> _analyticServicesList;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
