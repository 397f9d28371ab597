/*
 * Turns the tile picture asset's JSON into pairs of drawer and sprite. LocalAssetJson's list
 * reader passes each element of TileSpritesData to the entry overload of from_json, which takes
 * the drawer from a name table and the sprite by path. A bad entry throws out of the whole read,
 * so it rejects the complete list instead of being skipped.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/TileSpritesSettings.h"

#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

namespace {

using GamePlay::Data::TileDrawerType;

// The match engine's drawer enum carries no name table; the asset names its members.
constexpr std::array<std::pair<std::string_view, TileDrawerType>, 11> DRAWER_NAMES{{
    {"Invisible", TileDrawerType::Invisible},
    {"Hidden", TileDrawerType::Hidden},
    {"Open", TileDrawerType::Open},
    {"Miss", TileDrawerType::Miss},
    {"HitPlayer", TileDrawerType::HitPlayer},
    {"HitOpponent", TileDrawerType::HitOpponent},
    {"RevealedPlayer", TileDrawerType::RevealedPlayer},
    {"RevealedOpponent", TileDrawerType::RevealedOpponent},
    {"Fence", TileDrawerType::Fence},
    {"WaterBlocked", TileDrawerType::WaterBlocked},
    {"RockBlocked", TileDrawerType::RockBlocked},
}};

// Leaves `drawer` as it was when the member is missing or null, so such an entry stays Invisible.
void ReadDrawer(const nlohmann::json& json, TileDrawerType& drawer) {
    const auto* member = LocalAssetJson::Find(json, "Drawer");
    if (member == nullptr) return;
    if (member->is_string()) {
        for (const auto& [name, value] : DRAWER_NAMES) {
            if (name == member->get_ref<const std::string&>()) {
                drawer = value;
                return;
            }
        }
    }
    // Reached by a value that is not a string, such as 3, and by a string the table lacks, such as
    // "open", since the match is case-sensitive. Fail throws, so there is no fallback drawer.
    LocalAssetJson::Fail("Drawer", "a tile drawer name", *member);
}

}  // namespace

void from_json(const nlohmann::json& json, TileSpriteEntry& entry) {
    ReadDrawer(json, entry._drawer);
    LocalAssetJson::Read(json, "Sprite", entry._sprite);
}

void from_json(const nlohmann::json& json, TileSpritesSettings& settings) {
    LocalAssetJson::Read(json, "TileSpritesData", settings._tileSpritesData);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
