/*
 * Finds the object state for a header view type in the list shared from a settings asset. A lookup
 * scans the list in order; a miss, which includes the time before any asset was set, is logged and
 * answered with ObjectState::CreateInstance().
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/HeaderViewConfigData.h"

#include <string>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/HeaderViewSettings.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

using Configs::ScriptableData::HeaderViewType;
using Configs::ScriptableData::ObjectState;
using Configs::ScriptableData::ObjectStates;

void HeaderViewConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    const auto settings = std::dynamic_pointer_cast<const ScriptableData::HeaderViewSettings>(data);
    if (settings == nullptr) return;
    // The pointer refers to the list but shares ownership of the asset, so the list lives at least
    // as long as _states holds it.
    _states = {settings, &settings->States()};
}

const std::vector<ObjectStates>& HeaderViewConfigData::States() const {
    static const std::vector<ObjectStates> NONE;
    return _states ? *_states : NONE;
}

std::shared_ptr<const ObjectState> HeaderViewConfigData::GetStateByViewType(HeaderViewType headerViewType) const {
    for (const auto& states : States()) {
        // The first entry of the type wins; a duplicate further down is not reached.
        if (states.ViewType() == headerViewType) return states.State();
    }
    // Starts from the enum's number, so the log still identifies a value that HeaderViewTypeNames
    // does not list: an unlisted type with value 7 is logged as 7.
    std::string name = std::to_string(static_cast<int>(headerViewType));
    for (const auto& entry : Configs::ScriptableData::HeaderViewTypeNames) {
        if (entry.Value == headerViewType) name = entry.Name;
    }
    DebugManager::WriteError("There is no state for headerViewType = " + name + ". Please Check configs");
    return ObjectState::CreateInstance();
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
