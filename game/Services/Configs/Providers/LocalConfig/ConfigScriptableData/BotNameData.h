#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// Names the bots play under.
class BotNameData : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "BotNameData";

    const std::vector<std::string>& Names() const { return _names; }

    // A uniformly drawn name (engine's shared generator); empty, logged, when the list is.
    std::string GetRandomName() const;

    friend void from_json(const nlohmann::json& json, BotNameData& data);

private:
    std::vector<std::string> _names;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
