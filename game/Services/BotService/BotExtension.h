#pragma once

#include <string_view>
#include <vector>

#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/Data/Vector2.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// Tile choices shared by the bots. Lists keep field order unless told otherwise.
class BotExtension {
public:
    // The tile exists and was not shot yet (empty or hidden sheep).
    static bool IsEligibleForHit(const GamePlay::Data::TileDataPtr& tileData);
    static GamePlay::Data::TileList GetAvailableToShotTiles(const GamePlay::Data::FieldData& fieldData);
    // Tiles next to found sheep of unfinished formations; a tile bordering two formations appears twice.
    static GamePlay::Data::TileList GetWorkAroundTiles(const GamePlay::Data::FieldData& fieldData);
    static GamePlay::Data::TileList GetFormationByIndex(const GamePlay::Data::FieldData& fieldData, int index);
    // The eligible tiles that extend a line of hits at either end.
    static GamePlay::Data::TileList GetSideTiles(const GamePlay::Data::FieldData& fieldData,
                                                 const GamePlay::Data::TileList& hitTiles);
    // Eligible corners, then the border tiles: a corner stands three times in the list.
    static GamePlay::Data::TileList GetCornerAndBorderTiles(const GamePlay::Data::FieldData& fieldData);
    static GamePlay::Data::TileList GetBorderTiles(const GamePlay::Data::FieldData& fieldData);
    // Eligible tiles on the diagonal from (x, y) towards the centre; failing that one tile from
    // another diagonal; failing that the border tiles.
    static GamePlay::Data::TileList GetNextCornerTileGroup(const GamePlay::Data::FieldData& fieldData, float x, float y);
    // Adds the first eligible tile of the first of the four diagonals that has one; true when it added one.
    static bool GetAllDiagonalTile(const GamePlay::Data::FieldData& fieldData, float x, float y, float stepX,
                                   float stepY, int steps, float maxX, float maxY, GamePlay::Data::TileList& result);
    // One of the lists with the most eligible tiles, chosen uniformly; empty when there are none.
    static GamePlay::Data::TileList GetLongestRandom(const std::vector<GamePlay::Data::TileList>& tileLists);

    // The tile at (row, column), or none.
    static GamePlay::Data::TileDataPtr GetTile(const GamePlay::Data::FieldData& fieldData, float x, float y);
    // The coordinates when they name a shootable tile. Otherwise the error is logged under the
    // bot's tag and a uniformly chosen shootable tile is taken, so the match never waits on a
    // shot that changes nothing. With nothing shootable the coordinates come back unchanged.
    static GamePlay::Data::Vector2 GetShootableCoordinates(const GamePlay::Data::FieldData& fieldData,
                                                           GamePlay::Data::Vector2 coordinates, std::string_view botTag);
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
