#include "game/GamePlay/Extensions/MatchServiceUtility.h"

#include <cmath>
#include <cstddef>

namespace QuorvexGames::Ramfold::GamePlay::Extensions {

using namespace Data;

namespace {
// A field lists its whole rectangle row by row, so a position's tile sits at
// row * columns + column, with the column count taken from the last tile. Lists that
// are not such a rectangle (formations, broken fields) miss here and are scanned.
const TileDataPtr* RectangleSlot(const TileList& tiles, const Vector2& position) {
    if (tiles.empty() || !tiles.back()) return nullptr;
    const Vector2 last = tiles.back()->Coordinates;
    // Also keeps lround away from values it cannot represent.
    constexpr float LIMIT = 1e6F;
    if (!(std::fabs(position.x) < LIMIT && std::fabs(position.y) < LIMIT && std::fabs(last.y) < LIMIT)) return nullptr;
    const long row = std::lround(position.x);
    const long column = std::lround(position.y);
    const long columns = std::lround(last.y) + 1;
    if (row < 0 || column < 0 || columns <= 0 || column >= columns) return nullptr;
    const auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    if (index >= tiles.size()) return nullptr;
    const TileDataPtr& tile = tiles[index];
    return tile && tile->Coordinates == position ? &tile : nullptr;
}
}  // namespace

TileDataPtr MatchServiceUtility::GetTileData(const FieldData& fieldData, float x, float y) {
    return GetTileData(fieldData.Tiles, x, y);
}

TileDataPtr MatchServiceUtility::GetTileData(const TileList& tiles, float x, float y) {
    const Vector2 position{x, y};
    if (const TileDataPtr* slot = RectangleSlot(tiles, position)) return *slot;
    for (const TileDataPtr& tile : tiles) {
        if (tile && tile->Coordinates == position) return tile;
    }
    return nullptr;
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Extensions
