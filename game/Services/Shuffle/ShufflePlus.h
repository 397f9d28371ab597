#pragma once

#include <vector>

#include "game/GamePlay/Data/Tile.h"
#include "game/Services/Shuffle/FormationsBuilder.h"
#include "game/Services/Shuffle/InternalShuffleData/TileInternal.h"

namespace QuorvexGames::Ramfold::Services::Shuffle {

using PositionList = std::vector<InternalShuffleData::GridPosition>;

// Helpers of the scored placement, which tries every straight line on the grid.
class ShufflePlus {
public:
    // Valid lines of length cells over every anchor in row-major order, horizontal before vertical.
    static std::vector<PositionList> GetValidFormationPlaced(const GamePlay::Data::TileGrid& grid, int length);
    // The valid lines of length cells anchored at (row, column).
    static std::vector<PositionList> GetFormationCanBePlaced(const GamePlay::Data::TileGrid& grid, int row,
                                                             int column, int length);
    // Empty tiles around the line plus its length: lower is more hemmed in.
    static int GetOccupiedTiles(const GamePlay::Data::TileGrid& grid, const PositionList& cells);
    // Neighbours of every cell inside the grid, each once, in order of first appearance.
    static PositionList GetSurroundTilesGroup(const GamePlay::Data::TileGrid& grid, const PositionList& cells);
    static PositionList GetSurroundTiles(const GamePlay::Data::TileGrid& grid, InternalShuffleData::GridPosition cell);
    static int GetSheepAmountInFormation(const FormationMatrix& formation);
    static bool IsInFieldBounds(const GamePlay::Data::TileGrid& grid, InternalShuffleData::GridPosition cell);
    static bool IsTileEmpty(const GamePlay::Data::Tile& tile);
    static bool IsTileBlocked(const GamePlay::Data::Tile& tile);
};

}  // namespace QuorvexGames::Ramfold::Services::Shuffle
