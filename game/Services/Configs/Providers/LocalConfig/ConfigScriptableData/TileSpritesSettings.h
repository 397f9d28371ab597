/*
 * Holds the tile pictures as a list of drawer and sprite pairs. The from_json friends fill the
 * private fields, and other code reads them through const accessors.
 */
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Render/Sprite.h"
#include "game/GamePlay/Data/TileDrawerType.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// The picture of one way of drawing a tile.
class TileSpriteEntry {
public:
    GamePlay::Data::TileDrawerType Drawer() const { return _drawer; }
    const Engine::Render::Sprite& Sprite() const { return _sprite; }

    friend void from_json(const nlohmann::json& json, TileSpriteEntry& entry);

private:
    // Also the value an entry keeps when its JSON names no drawer.
    GamePlay::Data::TileDrawerType _drawer = GamePlay::Data::TileDrawerType::Invisible;
    Engine::Render::Sprite _sprite;
};

// Tile pictures by drawer type; empty when created.
class TileSpritesSettings : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "TileSpritesSettings";

    const std::vector<TileSpriteEntry>& TileSpritesData() const { return _tileSpritesData; }

    friend void from_json(const nlohmann::json& json, TileSpritesSettings& settings);

private:
    // Keeps the asset's order, and duplicate drawers are not merged. It is replaced as a whole
    // once every element has been read, never partly.
    std::vector<TileSpriteEntry> _tileSpritesData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
