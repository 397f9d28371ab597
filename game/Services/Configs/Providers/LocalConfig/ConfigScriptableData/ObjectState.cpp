/*
 * Reads the header's element states and the view type they belong to. The outer ObjectStates
 * reader takes the type and then a nested State object, which the ObjectState reader splits into
 * five elements.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/ObjectState.h"

#include <nlohmann/json.hpp>

#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData {

using Providers::LocalConfig::LocalAssetJson;

void from_json(const nlohmann::json& json, ObjectState& state) {
    LocalAssetJson::RequireObject(json, "ObjectState");
    LocalAssetJson::Read(json, "ProfileImageState", state._profileImageState);
    LocalAssetJson::Read(json, "StarsObjectState", state._starsObjectState);
    // Its pointer type is ShopButtonState, while the next two are plain ButtonState; the two
    // profile and stars elements have no interactable flag.
    LocalAssetJson::Read(json, "ShopBtnState", state._shopBtnState);
    LocalAssetJson::Read(json, "SettingsBtnState", state._settingsBtnState);
    LocalAssetJson::Read(json, "BackButtonState", state._backButtonState);
}

void from_json(const nlohmann::json& json, ObjectStates& states) {
    LocalAssetJson::RequireObject(json, "ObjectStates");
    LocalAssetJson::Read(json, "ViewType", states._viewType);
    LocalAssetJson::Read(json, "State", states._state);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData
