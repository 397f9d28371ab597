/*
 * Shares the tile sprite list of a settings asset and finds the sprite for a drawer type by
 * scanning that list in order.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/TileSpritesConfigData.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

void TileSpritesConfigData::SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) {
    const auto settings = std::dynamic_pointer_cast<const ScriptableData::TileSpritesSettings>(data);
    if (settings == nullptr) return;
    // Taking a share in the asset keeps the sprite addresses that GetSprite returns usable while
    // this list is held.
    _tileSpritesData = {settings, &settings->TileSpritesData()};
}

const std::vector<ScriptableData::TileSpriteEntry>& TileSpritesConfigData::TileSpritesData() const {
    static const std::vector<ScriptableData::TileSpriteEntry> NONE;
    return _tileSpritesData ? *_tileSpritesData : NONE;
}

const Engine::Render::Sprite* TileSpritesConfigData::GetSprite(GamePlay::Data::TileDrawerType drawer) const {
    for (const auto& entry : TileSpritesData()) {
        // Returns the address of the first matching entry's sprite without copying it; later
        // duplicates are ignored.
        if (entry.Drawer() == drawer) return &entry.Sprite();
    }
    // Reached when no entry has the drawer type, and also when no asset was set, since the list is
    // then empty.
    return nullptr;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
