#pragma once

#include <memory>
#include <vector>

#include "game/GamePlay/Data/TileTypes.h"
#include "game/GamePlay/Data/Vector2.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// One tile of a match field. Shared by reference: the field, its formation lists and
// the fence lists all point at the same tiles, and a shot changes them in place.
struct TileData {
    // The tile's view object, set by the match screens; the rules never read it.
    // Non-owning: the scene owns its views.
    std::weak_ptr<void> TileTransform;
    TileTypePtr TileType;
    // 1 for a rock obstacle, 0 for everything else.
    int DrawerIndex = 0;
    // -1 for a tile without a sheep when the field was built.
    int FormationGroupIndex = -1;
    // (row, column).
    Vector2 Coordinates;
    bool IsBoosted = false;
};

using TileDataPtr = std::shared_ptr<TileData>;
using TileList = std::vector<TileDataPtr>;

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
