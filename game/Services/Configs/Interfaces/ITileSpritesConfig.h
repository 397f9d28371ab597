#pragma once

#include <vector>

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/ForwardTypes.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Tile pictures.
class ITileSpritesConfig : public IConfig {
public:
    virtual const std::vector<Providers::LocalConfig::ScriptableData::TileSpriteEntry>& TileSpritesData() const = 0;
    virtual const Engine::Render::Sprite* GetSprite(GamePlay::Data::TileDrawerType drawer) const = 0;  // picture of the first entry for the drawer, or null; owned by this object
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
