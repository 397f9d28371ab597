/*
 * Supplies one fixed formation, whose empty third column pads the L to a square.
 */
#include "game/GamePlay/Data/DebugFormations.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

Grid2D<int> DebugFormations::FormationShape_L4() const {
    return Grid2D<int>{
        {1, 0, 0},
        {1, 0, 0},
        {1, 1, 0},
    };
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
