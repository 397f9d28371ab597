#pragma once

#include "game/GamePlay/Data/Grid2D.h"
#include "game/GamePlay/Data/TileDrawerType.h"
#include "game/GamePlay/Data/TileTypes.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// One cell of a pre-game grid. The drawer type is the only place where a rock
// obstacle is told from a water obstacle.
struct Tile {
    TileTypePtr TileType;
    Data::TileDrawerType TileDrawerType = Data::TileDrawerType::Invisible;
};

using TileGrid = Grid2D<Tile>;

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
