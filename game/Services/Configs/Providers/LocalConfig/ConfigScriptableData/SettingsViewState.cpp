/*
 * Reads the settings popup's element states together with the view type they apply to. The
 * SettingsViewStates reader handles the outer pair, and the nested State object goes through the
 * SettingsViewState reader.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsViewState.h"

#include <nlohmann/json.hpp>

#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData {

using Providers::LocalConfig::LocalAssetJson;

void from_json(const nlohmann::json& json, SettingsViewState& state) {
    LocalAssetJson::RequireObject(json, "SettingsViewState");
    LocalAssetJson::Read(json, "PrivacyPolicyState", state._privacyPolicyState);
    LocalAssetJson::Read(json, "TermsOfUseState", state._termsOfUseState);
    // Like its four neighbours this is an ElementActiveState, so an IsInteractable key inside it
    // is not read; that flag belongs to ButtonState.
    LocalAssetJson::Read(json, "LeaveGameState", state._leaveGameState);
    LocalAssetJson::Read(json, "ContactUsState", state._contactUsState);
    LocalAssetJson::Read(json, "CopyIdState", state._copyIdState);
}

void from_json(const nlohmann::json& json, SettingsViewStates& states) {
    LocalAssetJson::RequireObject(json, "SettingsViewStates");
    LocalAssetJson::Read(json, "ViewType", states._viewType);
    LocalAssetJson::Read(json, "State", states._state);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData
