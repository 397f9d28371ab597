/*
 * Keeps a list of header states, each pairing a view type with the element states to apply there.
 * The befriended reader fills the list from JSON, and callers then search it through a const
 * reference.
 */
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/ObjectState.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// The user header's element states per place it is shown.
class HeaderViewSettings : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "HeaderViewSettings";

    // Returns the list itself, not a copy, so the reference is valid only while this object lives.
    const std::vector<Configs::ScriptableData::ObjectStates>& States() const { return _states; }

    friend void from_json(const nlohmann::json& json, HeaderViewSettings& settings);

private:
    std::vector<Configs::ScriptableData::ObjectStates> _states;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
