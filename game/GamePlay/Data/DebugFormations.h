#pragma once

#include "game/GamePlay/Data/Grid2D.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

class DebugFormations {
public:
    // 3 by 3: an L of four cells (1 0 0 / 1 0 0 / 1 1 0).
    Grid2D<int> FormationShape_L4() const;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
