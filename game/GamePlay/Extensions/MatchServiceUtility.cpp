#include "game/GamePlay/Extensions/MatchServiceUtility.h"

namespace QuorvexGames::Ramfold::GamePlay::Extensions {

using namespace Data;

TileDataPtr MatchServiceUtility::GetTileData(const FieldData& fieldData, float x, float y) {
    return GetTileData(fieldData.Tiles, x, y);
}

TileDataPtr MatchServiceUtility::GetTileData(const TileList& tiles, float x, float y) {
    const Vector2 position{x, y};
    for (const TileDataPtr& tile : tiles) {
        if (tile && tile->Coordinates == position) return tile;
    }
    return nullptr;
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Extensions
