/*
 * Builds fixed grids of layout codes: some filled evenly with 1, some filled and then patched,
 * some written out row by row. The sizes in the names do not follow one order, since 7x8 has 8
 * rows and 7 columns while 10x9 has 10 rows and 9 columns.
 */
#include "game/GamePlay/Data/DebugBattleFields.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

Grid2D<int> DebugBattleFields::DefaultArray_2x2() const { return Grid2D<int>(2, 2, 1); }

// 8 rows, 7 columns: every kind of cell.
Grid2D<int> DebugBattleFields::DefaultArray_7x8_All_Types() const {
    // The water cell at row 3, column 3 has rock on its four sides.
    return Grid2D<int>{
        {0, 1, 1, 1, 1, 1, 0},
        {3, 1, 1, 1, 1, 1, 3},
        {2, 1, 1, 3, 1, 1, 2},
        {2, 1, 3, 2, 3, 1, 2},
        {2, 1, 1, 3, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 2},
        {3, 1, 1, 1, 1, 1, 3},
        {0, 1, 1, 1, 1, 1, 0},
    };
}

Grid2D<int> DebugBattleFields::DefaultArray_5x3() const { return Grid2D<int>(5, 3, 1); }

Grid2D<int> DebugBattleFields::DefaultArray_4x3() const { return Grid2D<int>(4, 3, 1); }

Grid2D<int> DebugBattleFields::DefaultArray_15x15() const { return Grid2D<int>(15, 15, 1); }

Grid2D<int> DebugBattleFields::DefaultArray_5x5_MiddleLine() const {
    Grid2D<int> grid(5, 5, 1);
    // Column 2 becomes -1 in all five rows, which parts the playable cells into two blocks of 5
    // rows by 2 columns.
    for (int row = 0; row < 5; ++row) grid(row, 2) = -1;
    return grid;
}

Grid2D<int> DebugBattleFields::DefaultArray_5x5_circle() const {
    Grid2D<int> grid(5, 5, 1);
    // Clearing the corners and the centre leaves 20 of the 25 cells playable.
    grid(0, 0) = 0;
    grid(0, 4) = 0;
    grid(4, 0) = 0;
    grid(4, 4) = 0;
    grid(2, 2) = 0;
    return grid;
}

// 10 rows, 9 columns: a heart of playable cells outlined by water.
Grid2D<int> DebugBattleFields::DefaultArray_10x9_Heart() const {
    // The shape mirrors around column 4 and holds 33 playable cells; the last row is empty.
    return Grid2D<int>{
        {0, 2, 2, 0, 0, 0, 2, 2, 0},
        {2, 1, 1, 2, 0, 2, 1, 1, 2},
        {2, 1, 1, 1, 2, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 1, 1, 2},
        {2, 1, 1, 1, 1, 1, 1, 1, 2},
        {0, 2, 1, 1, 1, 1, 1, 2, 0},
        {0, 0, 2, 1, 1, 1, 2, 0, 0},
        {0, 0, 0, 2, 1, 2, 0, 0, 0},
        {0, 0, 0, 0, 2, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
