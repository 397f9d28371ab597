/*
 * Offers tile sprites from a settings asset as a whole list or one at a time by drawer type.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/Interfaces/ITileSpritesConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/TileSpritesSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

class TileSpritesConfigData : public ITileSpritesConfig, public ILocalConfig {
public:
    // Keeps the list of TileSpritesSettings itself.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

    // An empty list stands in until SetData accepts an asset.
    const std::vector<ScriptableData::TileSpriteEntry>& TileSpritesData() const override;
    // Null when the type has no entry, so check before use. The pointer carries no ownership;
    // fetch it again after SetData, which may release the old asset.
    const Engine::Render::Sprite* GetSprite(GamePlay::Data::TileDrawerType drawer) const override;

private:
    // Owns a share of the asset through a pointer to its list.
    std::shared_ptr<const std::vector<ScriptableData::TileSpriteEntry>> _tileSpritesData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
