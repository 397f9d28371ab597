/*
 * Draws a field as a text grid by asking for its size and then looking up each cell by (row,
 * column), so the picture follows the tiles' coordinates.
 */
#include "game/GamePlay/Data/FieldData.h"

#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

std::string FieldData::ToString() const {
    const Vector2 size = Extensions::FieldDataExtension::GetSize(*this);
    const int columns = static_cast<int>(size.x);
    const int rows = static_cast<int>(size.y);
    std::string text;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const TileDataPtr tile = Extensions::MatchServiceUtility::GetTileData(
                *this, static_cast<float>(row), static_cast<float>(column));
            // A position without a tile adds no text, so later cells of that row move one place to
            // the left.
            if (!tile) continue;
            text += Is<TileSheepType>(tile->TileType) ? "[0]" : "[_]";
        }
        text += "\r\n";
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const FieldData& field) { return out << field.ToString(); }

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
