/*
 * Describes the asset that carries one advertisement platform entry, filled from JSON and
 * read-only through its public members.
 */
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AdvertisementPlatformEntry.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// Declared in the entry's own namespace so that the JSON library can find it by argument-dependent
// lookup, while the entry's header stays free of JSON.
void from_json(const nlohmann::json& json, AdvertisementPlatformEntry& entry);

// The ad network the game uses.
class AdvertisementSettings : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "AdvertisementSettings";

    const AdvertisementPlatformEntry& Platform() const { return _platform; }

    // A friend because it fills the private entry, for which the class has no setter.
    friend void from_json(const nlohmann::json& json, AdvertisementSettings& settings);

private:
    AdvertisementPlatformEntry _platform;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
