#pragma once

#include "game/GamePlay/Data/Grid2D.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// Fixed layout grids in battlefield layout codes (-1 or 0 no tile, 1 playable, 2 water,
// 3 rock). Each call returns a new grid, so callers may change it.
class DebugBattleFields {
public:
    Grid2D<int> DefaultArray_2x2() const;
    Grid2D<int> DefaultArray_7x8_All_Types() const;
    Grid2D<int> DefaultArray_5x3() const;
    Grid2D<int> DefaultArray_4x3() const;
    Grid2D<int> DefaultArray_15x15() const;
    Grid2D<int> DefaultArray_5x5_MiddleLine() const;
    Grid2D<int> DefaultArray_5x5_circle() const;
    Grid2D<int> DefaultArray_10x9_Heart() const;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
