#pragma once

#include "game/GamePlay/Data/TileDrawerType.h"
#include "game/GamePlay/Data/TileTypes.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// Turns a tile state into the visual a field shows for it.
class IDrawFieldMode {
public:
    virtual ~IDrawFieldMode() = default;
    virtual TileDrawerType GetDrawer(const TileTypePtr& tileType, int drawerIndex) const = 0;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
