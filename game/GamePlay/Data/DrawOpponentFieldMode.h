#pragma once

#include "game/GamePlay/Data/IDrawFieldMode.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// The opponent's field: unfound sheep look like empty tiles.
class DrawOpponentFieldMode final : public IDrawFieldMode {
public:
    TileDrawerType GetDrawer(const TileTypePtr& tileType, int drawerIndex) const override;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
