/*
 * Answers questions about match fields without changing them: which tiles form a group, what
 * surrounds them, who leads and whose field comes next. GetFenceTiles runs GetSurroundTiles for
 * each formation tile, which drops positions outside the bounds and looks up the rest. The
 * returned lists share their tiles with the field, so a change made through them shows in the
 * field.
 */
#include "game/GamePlay/Extensions/FieldDataExtension.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "game/GamePlay/Extensions/MatchServiceUtility.h"

namespace QuorvexGames::Ramfold::GamePlay::Extensions {

using namespace Data;

bool FieldDataExtension::IsNoSheepTilesLeft(const FieldData& fieldData) {
    return GetTilesLeftByType<TileSheepType>(fieldData) == 0;
}

TileList FieldDataExtension::GetFormationTiles(const FieldData& fieldData, int formationGroupIndex) {
    TileList formation;
    // Without this test, -1 would collect the tiles that hold no sheep as if they were one
    // formation.
    if (formationGroupIndex < 0) return formation;
    for (const TileDataPtr& tile : fieldData.Tiles) {
        if (tile && tile->FormationGroupIndex == formationGroupIndex) formation.push_back(tile);
    }
    return formation;
}

bool FieldDataExtension::IsFormationRevealed(const TileList& formationTiles) {
    return std::all_of(formationTiles.begin(), formationTiles.end(), [](const TileDataPtr& tile) {
        return tile && (Is<TileHitType>(tile->TileType) || Is<TileRevealedType>(tile->TileType));
    });
}

bool FieldDataExtension::IsInFieldBounds(const FieldData& fieldData, float x, float y) {
    if (fieldData.Tiles.empty() || !fieldData.Tiles.back()) return false;
    // Row-major order puts the highest row and column in the last tile: (4, 6) there means 5 rows
    // and 7 columns.
    const Vector2 last = fieldData.Tiles.back()->Coordinates;
    return x >= 0 && x <= last.x && y >= 0 && y <= last.y;
}

TileList FieldDataExtension::GetSurroundTiles(const FieldData& fieldData, const TileDataPtr& tileData) {
    TileList surround;
    if (!tileData) return surround;
    // Steps as (row, column), the tile itself left out. From the corner (0, 0) only (0, 1), (1, 0)
    // and (1, 1) pass the bounds test.
    static constexpr std::array<std::pair<float, float>, 8> OFFSETS{
        {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
    for (const auto& [dRow, dColumn] : OFFSETS) {
        const float row = tileData->Coordinates.x + dRow;
        const float column = tileData->Coordinates.y + dColumn;
        if (!IsInFieldBounds(fieldData, row, column)) continue;
        if (TileDataPtr neighbour = MatchServiceUtility::GetTileData(fieldData, row, column)) {
            surround.push_back(neighbour);
        }
    }
    return surround;
}

TileList FieldDataExtension::GetFenceTiles(const FieldData& fieldData, const TileList& formationTiles) {
    TileList fence;
    for (const TileDataPtr& formationTile : formationTiles) {
        // For a formation of (2, 2) and (2, 3), each tile is a neighbour of the other, so both
        // enter the list. Away from edges and obstacles the result is the 3x4 block around them,
        // 12 tiles.
        for (const TileDataPtr& neighbour : GetSurroundTiles(fieldData, formationTile)) {
            if (Is<TileBlockedType>(neighbour->TileType)) continue;
            // Adjacent formation tiles have common neighbours. The comparison is by pointer, which
            // works because lookups hand out the field's own tile objects.
            if (std::find(fence.begin(), fence.end(), neighbour) != fence.end()) continue;
            fence.push_back(neighbour);
        }
    }
    return fence;
}

std::string FieldDataExtension::GetWinnerId(const FieldList& fields) {
    const FieldData* winner = nullptr;
    // Below any real count, so a field with no sheep left can still lead and give an id.
    int winnerSheep = -1;
    // Strictly more sheep replaces the leader, so the first of equals keeps the lead.
    for (const FieldDataPtr& field : fields) {
        if (!field) continue;
        const int sheep = GetTilesLeftByType<TileSheepType>(*field);
        if (sheep > winnerSheep) {
            winner = field.get();
            winnerSheep = sheep;
        }
    }
    return winner ? winner->UserId : std::string();
}

FieldDataPtr FieldDataExtension::GetField(const FieldList& fields, const std::string& playerId) {
    for (const FieldDataPtr& field : fields) {
        if (field && field->UserId == playerId) return field;
    }
    // The result is never null, but this placeholder is not in the list, so changes to it reach no
    // player's field.
    return std::make_shared<FieldData>();
}

FieldDataPtr FieldDataExtension::GetNextField(const FieldList& fields, const std::string& playerId) {
    // With a single field, the wrap below would lead back to the player's own.
    if (fields.size() > 1) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i] && fields[i]->UserId == playerId) {
                // With two fields, index 1 wraps to (1 + 1) % 2 = 0.
                const FieldDataPtr& next = fields[(i + 1) % fields.size()];
                if (next) return next;
                break;
            }
        }
    }
    return std::make_shared<FieldData>();
}

Vector2 FieldDataExtension::GetSize(const FieldData& fieldData) {
    float columns = 0.0f;
    float rows = 0.0f;
    // Takes the maximum over the tiles instead of reading the last one, so their order does not
    // matter. Coordinates start at 0, hence the added 1: a highest column of 6 gives 7 columns.
    for (const TileDataPtr& tile : fieldData.Tiles) {
        if (!tile) continue;
        columns = std::max(columns, tile->Coordinates.y + 1.0f);
        rows = std::max(rows, tile->Coordinates.x + 1.0f);
    }
    return {columns, rows};
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Extensions
