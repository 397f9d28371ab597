/*
 * Picks bot names from a loaded list and fills that list from the asset's Names array, so a draw
 * only has names to choose from once from_json has run.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BotNameData.h"

#include <nlohmann/json.hpp>

#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/ListUtils.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

std::string BotNameData::GetRandomName() const {
    // Tested before the draw because an empty list has no element to pick; the caller then gets an
    // empty string and must cope with it.
    if (_names.empty()) {
        DebugManager::WriteError("[BotNameData] : The bot name list is empty.");
        return {};
    }
    return CoreUtilities::ListUtils::GetRandom(_names);
}

void from_json(const nlohmann::json& json, BotNameData& data) {
    LocalAssetJson::Read(json, "Names", data._names);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
