#pragma once

#include <string>

#include "game/GamePlay/Data/FieldData.h"

namespace QuorvexGames::Ramfold::GamePlay::Extensions {

class FieldDataExtension {
public:
    template <class T>
    static int GetTilesLeftByType(const Data::FieldData& fieldData) {
        int count = 0;
        for (const Data::TileDataPtr& tile : fieldData.Tiles) {
            if (tile && Data::Is<T>(tile->TileType)) ++count;
        }
        return count;
    }

    static bool IsNoSheepTilesLeft(const Data::FieldData& fieldData);
    // Every sheep the field holds, found (hit or revealed) or not.
    static int GetSheepTotal(const Data::FieldData& fieldData) {
        return GetTilesLeftByType<Data::TileSheepType>(fieldData) + GetTilesLeftByType<Data::TileHitType>(fieldData) +
               GetTilesLeftByType<Data::TileRevealedType>(fieldData);
    }
    // Tiles of that formation in field order; empty for -1 (tiles without a sheep).
    static Data::TileList GetFormationTiles(const Data::FieldData& fieldData, int formationGroupIndex);
    // Every tile hit or revealed; true for the empty list.
    static bool IsFormationRevealed(const Data::TileList& formationTiles);
    // 0 <= x <= last row and 0 <= y <= last column; false for a field without tiles.
    static bool IsInFieldBounds(const Data::FieldData& fieldData, float x, float y);
    // The up to eight neighbours inside the field.
    static Data::TileList GetSurroundTiles(const Data::FieldData& fieldData, const Data::TileDataPtr& tileData);
    // Every non-blocked tile within one step of the formation, each once. For formations of
    // two or more tiles it holds the formation's own tiles too.
    static Data::TileList GetFenceTiles(const Data::FieldData& fieldData, const Data::TileList& formationTiles);
    // Owner of the field with the most unfound sheep (first one on a tie); "" without fields.
    static std::string GetWinnerId(const Data::FieldList& fields);
    // The player's field, or a new empty field.
    static Data::FieldDataPtr GetField(const Data::FieldList& fields, const std::string& playerId);
    // The field after the player's (wrapping), or a new empty field.
    static Data::FieldDataPtr GetNextField(const Data::FieldList& fields, const std::string& playerId);
    // (columns, rows); (0, 0) for a field without tiles.
    static Data::Vector2 GetSize(const Data::FieldData& fieldData);
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Extensions
