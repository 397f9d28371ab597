/*
 * Keeps a list of settings popup states, each pairing a view type with the element states for it.
 * The reader fills the list from JSON, after which callers only see it as const.
 */
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsViewState.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// The settings popup's element states per place it opens from.
class SettingsViewSettings : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "SettingsViewSettings";

    // Entries are not checked for repeated view types, so a caller's search order decides which
    // duplicate counts.
    const std::vector<Configs::ScriptableData::SettingsViewStates>& States() const { return _states; }

    friend void from_json(const nlohmann::json& json, SettingsViewSettings& settings);

private:
    std::vector<Configs::ScriptableData::SettingsViewStates> _states;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
