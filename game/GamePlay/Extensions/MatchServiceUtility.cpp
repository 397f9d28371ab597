#include "game/GamePlay/Extensions/MatchServiceUtility.h"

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
    // Whole numbers up to float noise; the range test also keeps the casts defined.
    constexpr float LIMIT = 1e6F;
    const auto inRange = [](float v) { return v > -0.5F && v < LIMIT; };
    if (!inRange(position.x) || !inRange(position.y) || !inRange(last.y)) return nullptr;
    const auto row = static_cast<long>(position.x + 0.5F);
    const auto column = static_cast<long>(position.y + 0.5F);
    const auto columns = static_cast<long>(last.y + 0.5F) + 1;
    if (column >= columns) return nullptr;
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
