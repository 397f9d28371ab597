/*
 * Fills the visibility flags of a view element and, for buttons, the interactable flag on top,
 * both from one flat JSON object.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/ElementActiveState.h"

#include <nlohmann/json.hpp>

#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData {

using Providers::LocalConfig::LocalAssetJson;

void from_json(const nlohmann::json& json, ElementActiveState& state) {
    LocalAssetJson::RequireObject(json, "ElementActiveState");
    LocalAssetJson::Read(json, "IsActive", state._isActive);
    LocalAssetJson::Read(json, "IsObjectsActive", state._isObjectsActive);
}

void from_json(const nlohmann::json& json, ButtonState& state) {
    // The cast picks the base reader, which takes IsActive and IsObjectsActive from the same
    // object; without it the call would resolve to this function and recurse endlessly.
    from_json(json, static_cast<ElementActiveState&>(state));
    LocalAssetJson::Read(json, "IsInteractable", state._isInteractable);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData
