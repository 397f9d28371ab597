#pragma once

#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/Data/PreGameData.h"
#include "game/GamePlay/Data/Tile.h"
#include "game/GamePlay/Data/TileDrawerType.h"
#include "game/GamePlay/Data/Vector2.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions {

class GameFlowUtility {
public:
    // One new field per pre-game user, in order, drawn in own-field mode.
    static Data::FieldList Convert(const Data::PreGameData& gamePlayData);
    // Row-major tiles of the whole grid, formations numbered. Tiles take the cells'
    // state objects themselves, not copies.
    static Data::TileList ConvertAll(const Data::TileGrid& grid);
    // Numbers the sheep formations 0, 1, 2 ... in the row-major order of their first tile.
    static Data::TileList& ApplyFormations(Data::TileList& tiles);
    // The start tile and every sheep tile connected to it through shared sides.
    static Data::TileList GetFormation(const Data::TileList& tiles, const Data::TileDataPtr& startTile);
    // 1 for a rock obstacle, else 0.
    static int GetDrawerIndex(Data::TileDrawerType tileDrawerType);
    // Scale of a field view by its number of tiles.
    static float GetScaleMultiplier(int tileAmount);
    // The tile edge a field view uses: `preferred`, made smaller when columns x rows tiles of it
    // would run past a width x height area (the long sides of the larger layouts).
    static float FitTileSize(float preferred, float width, float height, float columns, float rows);
    // A copy of the tiles in which unfound sheep look like empty tiles; shares no tile with the source.
    static Data::TileList WithHiddenSheeps(const Data::TileList& tiles);

    // A booster's tiles shot at once: every tile it may hit is hit and marked boosted (the
    // field's other marks cleared), and a formation it completes is revealed and fenced.
    struct BoosterShot {
        Data::TileList Changed;  // every tile to redraw, in the order it changed
        Data::TileList Hits;     // the sheep it found
    };
    static BoosterShot ApplyBoosterShot(Data::FieldData& field, const std::vector<Data::Vector2>& coordinates);
};

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions
