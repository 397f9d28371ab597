/*
 * Fills a list of colour and sprite pairs from JSON and answers lookups by scanning it in order.
 * InstallBindings puts the loaded database itself into the container, so the entries should be
 * read before anyone asks for a sprite.
 */
#include "game/MVC_UI/Components/ButtonColorDatabase.h"

#include <nlohmann/json.hpp>

#include "engine/DI/DiContainer.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::MVC::Components {

using Services::Configs::Providers::LocalConfig::LocalAssetJson;

void from_json(const nlohmann::json& json, ButtonColorData& data) {
    LocalAssetJson::Read(json, "Color", data._color);
    LocalAssetJson::Read(json, "Sprite", data._sprite);
}

void from_json(const nlohmann::json& json, ButtonColorDatabase& data) {
    LocalAssetJson::Read(json, "ButtonColors", data._buttonColors);
}

void ButtonColorDatabase::InstallBindings(Engine::DI::DiContainer& container) {
    container.BindInstance(shared_from_this());
}

std::optional<std::string> ButtonColorDatabase::GetSpriteByColor(Services::Configs::ButtonColor color) const {
    // With two entries for one colour the later one is never reached.
    for (const auto& entry : _buttonColors) {
        if (entry.ColorType() == color) return entry.Sprite();
    }
    // Reached only on a miss, to make the error line readable; the name stays "?" for a colour
    // that ButtonColorNames does not list.
    std::string name = "?";
    for (const auto& [text, value] : Services::Configs::ButtonColorNames) {
        if (value == color) name = std::string(text);
    }
    DebugManager::WriteError("You need to add color/sprite data in ButtonColorDatabase for color = " + name);
    return std::nullopt;
}

}  // namespace QuorvexGames::Ramfold::MVC::Components
