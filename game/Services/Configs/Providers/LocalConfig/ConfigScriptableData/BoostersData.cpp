/*
 * Reads the booster catalogue from JSON and answers lookups by id or name with linear scans in
 * catalogue order. The two name lookups build on GetBoosterByID and differ on a miss: one returns
 * no value, the other logs an error and falls back to a fixed booster.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"

#include <nlohmann/json.hpp>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

const BoosterInfo* BoostersData::GetBoosterByID(int id) const {
    for (const auto& info : _booster) {
        // Points into the catalogue's vector, so the result ends with the catalogue or when its
        // list is read again.
        if (info.ID == id) return &info;
    }
    return nullptr;
}

const BoosterInfo* BoostersData::GetBoosterByName(BoosterName name) const {
    for (const auto& info : _booster) {
        if (info.Name == name) return &info;
    }
    return nullptr;
}

std::optional<std::string> BoostersData::GetBoosterNameByID(int id) const {
    const auto* info = GetBoosterByID(id);
    if (info == nullptr) return std::nullopt;
    // Goes from id to enum to text: the entry supplies the enum value, and BoosterNameNames
    // supplies its spelling.
    for (const auto& entry : BoosterNameNames) {
        if (entry.Value == info->Name) return std::string(entry.Name);
    }
    // A second way to get no value: the entry exists, but its enum value is not in the name table.
    return std::nullopt;
}

BoosterName BoostersData::GetBoosterEnumNameByID(int id) const {
    const auto* info = GetBoosterByID(id);
    if (info != nullptr) return info->Name;
    DebugManager::WriteError("[BoostersData] : There is no booster info for booster ID = " + std::to_string(id));
    // A real booster can have this name too, so the caller cannot tell the fallback from a hit;
    // GetBoosterByID makes that distinction by returning null.
    return BoosterName::TrimmerStrike;
}

// Each string here is the member name looked up in the asset's JSON, so renaming one also means
// changing the asset.
void from_json(const nlohmann::json& json, BoosterInfo& info) {
    LocalAssetJson::Read(json, "ID", info.ID);
    LocalAssetJson::Read(json, "Name", info.Name);
    LocalAssetJson::Read(json, "Logo", info.Logo);
    LocalAssetJson::Read(json, "UsageSprite", info.UsageSprite);
    LocalAssetJson::Read(json, "LevelupBoosterAnimation", info.LevelupBoosterAnimation);
    LocalAssetJson::Read(json, "Title", info.Title);
    LocalAssetJson::Read(json, "Description", info.Description);
    LocalAssetJson::Read(json, "BoosterUsageType", info.BoosterUsageType);
}

void from_json(const nlohmann::json& json, BoostersData& data) {
    // The JSON member is "Booster", in the singular, although it fills the whole list.
    LocalAssetJson::Read(json, "Booster", data._booster);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
