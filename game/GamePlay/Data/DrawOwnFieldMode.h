#pragma once

#include "game/GamePlay/Data/IDrawFieldMode.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// The user's own field: sheep are shown.
class DrawOwnFieldMode final : public IDrawFieldMode {
public:
    TileDrawerType GetDrawer(const TileTypePtr& tileType, int drawerIndex) const override;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
