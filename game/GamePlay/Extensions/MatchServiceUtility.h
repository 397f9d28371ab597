#pragma once

#include "game/GamePlay/Data/FieldData.h"

namespace QuorvexGames::Ramfold::GamePlay::Extensions {

class MatchServiceUtility {
public:
    // First tile at (x, y) = (row, column), or none.
    static Data::TileDataPtr GetTileData(const Data::FieldData& fieldData, float x, float y);
    // Same lookup over a bare tile list.
    static Data::TileDataPtr GetTileData(const Data::TileList& tiles, float x, float y);
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Extensions
