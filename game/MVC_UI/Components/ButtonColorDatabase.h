#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/DI/Hooks.h"
#include "game/Services/Configs/Interfaces/ButtonColor.h"

namespace QuorvexGames::Ramfold::MVC::Components {

// One button picture: a sprite key as images take it ("ui/button").
class ButtonColorData {
public:
    ButtonColorData() = default;
    ButtonColorData(Services::Configs::ButtonColor color, std::string sprite)
        : _color(color), _sprite(std::move(sprite)) {}

    Services::Configs::ButtonColor ColorType() const { return _color; }
    const std::string& Sprite() const { return _sprite; }

    friend void from_json(const nlohmann::json& json, ButtonColorData& data);

private:
    Services::Configs::ButtonColor _color = Services::Configs::ButtonColor::orange;
    std::string _sprite;
};

// Button pictures by colour; content/config/local/ButtonColorDatabase.json.
class ButtonColorDatabase final : public Engine::DI::IInstaller,
                                  public std::enable_shared_from_this<ButtonColorDatabase> {
public:
    static constexpr std::string_view ASSET_KEY = "ButtonColorDatabase";

    ButtonColorDatabase() = default;
    explicit ButtonColorDatabase(std::vector<ButtonColorData> buttonColors) : _buttonColors(std::move(buttonColors)) {}

    // Binds this database itself; it must be owned by a shared_ptr.
    void InstallBindings(Engine::DI::DiContainer& container) override;

    // The first entry's picture for the colour; none (and an error line) without one.
    std::optional<std::string> GetSpriteByColor(Services::Configs::ButtonColor color) const;
    const std::vector<ButtonColorData>& ButtonColors() const { return _buttonColors; }

    friend void from_json(const nlohmann::json& json, ButtonColorDatabase& data);

private:
    std::vector<ButtonColorData> _buttonColors;
};

}  // namespace QuorvexGames::Ramfold::MVC::Components
