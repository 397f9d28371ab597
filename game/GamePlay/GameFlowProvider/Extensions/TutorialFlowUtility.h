#pragma once

#include <vector>

#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/Data/Vector2.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions {

// Builds the fixed boards of the tutorial matches.
class TutorialFlowUtility {
public:
    // Empty tiles, x (row) outer and y (column) inner, no formation, not boosted.
    static Data::TileList CreateTiles(Data::Vector2 size);
    // The first tile at each coordinate takes the template's state and drawer index;
    // coordinates without a tile are skipped. Returns the same list.
    static Data::TileList& ChangeTiles(Data::TileList& tiles, const std::vector<Data::Vector2>& coordinates,
                                       const Data::TileData& templateTile);
};

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions
