/*
 * Converts text pictures to tile grids and fields, and fields back to pictures, so tests can state
 * both input and expected result as text. PictureRows splits and checks the text, PictureCell maps
 * one character, and MakeGrid combines them into a grid. MakeField passes that grid through
 * GameFlowUtility::ConvertAll and then patches in the hit and revealed states. PictureCode and
 * Picture go the other way, reading the current states.
 */
#pragma once

// Fields written as text pictures, one character per cell, rows split by '\n':
//   .  empty        S  sheep         x  miss        H  hit        R  revealed
//   F  fence        ~  water         #  rock        -  no tile (invisible)
// Hit and revealed cells count as sheep when formations are numbered, so a picture
// can show a formation that is partly found.

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GamePlay/Data/DrawOwnFieldMode.h"
#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/Data/Tile.h"
#include "game/GamePlay/GameFlowProvider/Extensions/GameFlowUtility.h"

namespace RamfoldTests {

namespace Data = QuorvexGames::Ramfold::GamePlay::Data;

// Blank lines are dropped, so a trailing newline makes no difference: "S.\n.." and "S.\n..\n" both
// give two rows. An empty picture gives no rows, and rows of unequal length throw.
inline std::vector<std::string> PictureRows(const std::string& picture) {
    std::vector<std::string> rows;
    std::istringstream in(picture);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) rows.push_back(line);
    }
    for (const std::string& row : rows) {
        if (row.size() != rows.front().size()) throw std::invalid_argument("picture rows differ in length");
    }
    return rows;
}

inline Data::Tile PictureCell(char code) {
    using Data::NewTileType;
    using Data::TileDrawerType;
    switch (code) {
        case '.': return {NewTileType<Data::TileEmptyType>(), TileDrawerType::Hidden};
        // Hit and revealed cells start as plain sheep here. A grid from MakeGrid therefore holds
        // sheep in their place, and MakeField sets the real states later.
        case 'S':
        case 'H':
        case 'R': return {NewTileType<Data::TileSheepType>(), TileDrawerType::Invisible};
        case '~': return {NewTileType<Data::TileBlockedType>(), TileDrawerType::WaterBlocked};
        case '#': return {NewTileType<Data::TileBlockedType>(), TileDrawerType::RockBlocked};
        case '-': return {NewTileType<Data::TileInvisibleType>(), TileDrawerType::Invisible};
        case 'x': return {NewTileType<Data::TileMissType>(), TileDrawerType::Hidden};
        case 'F': return {NewTileType<Data::TileFenceType>(), TileDrawerType::Hidden};
        default: throw std::invalid_argument(std::string("unknown picture cell '") + code + "'");
    }
}

inline Data::TileGrid MakeGrid(const std::string& picture) {
    const std::vector<std::string> rows = PictureRows(picture);
    // The empty check guards front(), which must not be called on an empty vector.
    Data::TileGrid grid(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) grid(row, column) = PictureCell(rows[row][column]);
    }
    return grid;
}

inline Data::FieldDataPtr MakeField(const std::string& picture, const std::string& userId = "user") {
    using QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions::GameFlowUtility;
    auto field = std::make_shared<Data::FieldData>();
    field->UserId = userId;
    field->DrawFieldMode = std::make_shared<const Data::DrawOwnFieldMode>();
    // Formations are numbered during this conversion, so it must come before the loop that swaps
    // in hit and revealed states. "SH" thus becomes one formation of two tiles.
    field->Tiles = GameFlowUtility::ConvertAll(MakeGrid(picture));
    const std::vector<std::string> rows = PictureRows(picture);
    for (const Data::TileDataPtr& tile : field->Tiles) {
        // Coordinates hold the row in x and the column in y.
        const char code = rows[static_cast<int>(tile->Coordinates.x)][static_cast<int>(tile->Coordinates.y)];
        if (code == 'H') tile->TileType = Data::NewTileType<Data::TileHitType>();
        if (code == 'R') tile->TileType = Data::NewTileType<Data::TileRevealedType>();
    }
    return field;
}

inline char PictureCode(const Data::TileData& tile) {
    const Data::TileTypePtr& state = tile.TileType;
    if (Data::Is<Data::TileEmptyType>(state)) return '.';
    if (Data::Is<Data::TileSheepType>(state)) return 'S';
    if (Data::Is<Data::TileMissType>(state)) return 'x';
    if (Data::Is<Data::TileHitType>(state)) return 'H';
    if (Data::Is<Data::TileRevealedType>(state)) return 'R';
    if (Data::Is<Data::TileFenceType>(state)) return 'F';
    // Water and rock share one state class, so the drawer index has to tell them apart: 1 is rock,
    // any other value prints as water.
    if (Data::Is<Data::TileBlockedType>(state)) return tile.DrawerIndex == 1 ? '#' : '~';
    if (Data::Is<Data::TileInvisibleType>(state)) return '-';
    return '?';
}

// The field back as a picture, rows ended by '\n'.
inline std::string Picture(const Data::FieldData& field) {
    std::string text;
    // A line break is written when the row coordinate changes, so the tiles must be stored row by
    // row. A field without tiles gives an empty string.
    float row = field.Tiles.empty() ? 0.0f : field.Tiles.front()->Coordinates.x;
    for (const Data::TileDataPtr& tile : field.Tiles) {
        if (tile->Coordinates.x != row) {
            text += '\n';
            row = tile->Coordinates.x;
        }
        text += PictureCode(*tile);
    }
    if (!field.Tiles.empty()) text += '\n';
    return text;
}

}  // namespace RamfoldTests
