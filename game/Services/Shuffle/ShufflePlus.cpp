/*
 * Finds the straight lines on which a formation fits and rates how hemmed in each one is.
 * GetValidFormationPlaced takes each cell as an anchor, GetFormationCanBePlaced builds and tests
 * the two lines starting there, and GetOccupiedTiles scores a line through the same neighbour
 * helpers. Nothing is stored between calls and the grid is only read, so results describe the grid
 * as it was passed in and must be computed again once a formation is placed.
 */
#include "game/Services/Shuffle/ShufflePlus.h"

#include <algorithm>

namespace QuorvexGames::Ramfold::Services::Shuffle {

using GamePlay::Data::Is;
using GamePlay::Data::Tile;
using GamePlay::Data::TileGrid;
using InternalShuffleData::GridPosition;

std::vector<PositionList> ShufflePlus::GetValidFormationPlaced(const TileGrid& grid, int length) {
    std::vector<PositionList> candidates;
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) {
            for (PositionList& line : GetFormationCanBePlaced(grid, row, column, length)) {
                candidates.push_back(std::move(line));
            }
        }
    }
    return candidates;
}

std::vector<PositionList> ShufflePlus::GetFormationCanBePlaced(const TileGrid& grid, int row, int column,
                                                               int length) {
    // The line's own cells must be empty, while tiles around it may also be blocked or invisible.
    // For two or more cells the surrounding group includes the line itself, which does no harm
    // because those cells have just passed the stricter test.
    auto isValid = [&grid](const PositionList& cells) {
        for (const GridPosition& cell : cells) {
            if (!IsTileEmpty(grid(cell.x, cell.y))) return false;
        }
        for (const GridPosition& around : GetSurroundTilesGroup(grid, cells)) {
            const Tile& tile = grid(around.x, around.y);
            if (!IsTileEmpty(tile) && !IsTileBlocked(tile)) return false;
        }
        return true;
    };

    std::vector<PositionList> lines;
    if (length <= 0) return lines;
    // The anchor is the leftmost cell, so with 8 columns and length 3 the last one that fits is
    // column 5, covering 5, 6 and 7. The anchor itself is not checked and must lie inside the
    // grid.
    if (column + length <= grid.Columns()) {
        PositionList horizontal;
        for (int k = 0; k < length; ++k) horizontal.push_back({row, column + k});
        if (isValid(horizontal)) lines.push_back(std::move(horizontal));
    }
    if (row + length <= grid.Rows()) {
        PositionList vertical;
        for (int k = 0; k < length; ++k) vertical.push_back({row + k, column});
        if (isValid(vertical)) lines.push_back(std::move(vertical));
    }
    return lines;
}

// Scores compare fairly between lines of equal length. On an empty grid a horizontal line of 3 in
// the open has a group of 3 x 5 = 15 tiles, its own cells included, and scores 18; in a corner the
// group is 2 x 4 = 8 and the score 11.
int ShufflePlus::GetOccupiedTiles(const TileGrid& grid, const PositionList& cells) {
    int empty = 0;
    for (const GridPosition& around : GetSurroundTilesGroup(grid, cells)) {
        if (IsTileEmpty(grid(around.x, around.y))) ++empty;
    }
    return empty + static_cast<int>(cells.size());
}

PositionList ShufflePlus::GetSurroundTilesGroup(const TileGrid& grid, const PositionList& cells) {
    PositionList group;
    for (const GridPosition& cell : cells) {
        for (const GridPosition& around : GetSurroundTiles(grid, cell)) {
            // Adjacent cells share neighbours; without this check a shared tile would be counted
            // several times in the score.
            if (std::find(group.begin(), group.end(), around) == group.end()) group.push_back(around);
        }
    }
    return group;
}

PositionList ShufflePlus::GetSurroundTiles(const TileGrid& grid, GridPosition cell) {
    PositionList around;
    for (int dRow = -1; dRow <= 1; ++dRow) {
        for (int dColumn = -1; dColumn <= 1; ++dColumn) {
            if (dRow == 0 && dColumn == 0) continue;
            // x is the row and y the column, matching the grid's (row, column) access.
            const GridPosition neighbour{cell.x + dRow, cell.y + dColumn};
            if (IsInFieldBounds(grid, neighbour)) around.push_back(neighbour);
        }
    }
    return around;
}

int ShufflePlus::GetSheepAmountInFormation(const FormationMatrix& formation) {
    int sheep = 0;
    for (int row = 0; row < formation.Rows(); ++row) {
        for (int column = 0; column < formation.Columns(); ++column) {
            if (formation(row, column) == 1) ++sheep;
        }
    }
    return sheep;
}

bool ShufflePlus::IsInFieldBounds(const TileGrid& grid, GridPosition cell) {
    return cell.x >= 0 && cell.x < grid.Rows() && cell.y >= 0 && cell.y < grid.Columns();
}

bool ShufflePlus::IsTileEmpty(const Tile& tile) { return Is<GamePlay::Data::TileEmptyType>(tile.TileType); }

bool ShufflePlus::IsTileBlocked(const Tile& tile) {
    return Is<GamePlay::Data::TileBlockedType>(tile.TileType) || Is<GamePlay::Data::TileInvisibleType>(tile.TileType);
}

}  // namespace QuorvexGames::Ramfold::Services::Shuffle
