/*
 * Looks up the state for a settings view type in a list shared from the settings asset. A missing
 * list and a missing entry end the same way: an error is logged and
 * SettingsViewState::CreateInstance() supplies the result.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/SettingsViewConfigData.h"

#include <string>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsViewSettings.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

using Configs::ScriptableData::SettingsViewState;
using Configs::ScriptableData::SettingsViewType;

void SettingsViewConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    const auto settings = std::dynamic_pointer_cast<const ScriptableData::SettingsViewSettings>(data);
    // A null asset or one of another type leaves the list from an earlier call in use.
    if (settings == nullptr) return;
    _states = {settings, &settings->States()};
}

std::shared_ptr<const SettingsViewState> SettingsViewConfigData::GetStateByViewType(
    SettingsViewType settingsViewType) const {
    // Before the first accepted asset the pointer is null and must not be dereferenced; the search
    // is skipped.
    if (_states) {
        for (const auto& states : *_states) {
            // Of two entries with the same type, the earlier one counts.
            if (states.ViewType() == settingsViewType) return states.State();
        }
    }
    std::string name = std::to_string(static_cast<int>(settingsViewType));
    for (const auto& entry : Configs::ScriptableData::SettingsViewTypeNames) {
        // Replaces the numeric text with the listed name; without a match the number stays and
        // still identifies the request in the log.
        if (entry.Value == settingsViewType) name = entry.Name;
    }
    DebugManager::WriteError("There is no state for settingsViewType = " + name + ". Please Check configs");
    return SettingsViewState::CreateInstance();
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
