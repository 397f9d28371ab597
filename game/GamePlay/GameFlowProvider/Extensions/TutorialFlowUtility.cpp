/*
 * Lays out a board of empty tiles and then paints states onto chosen coordinates. CreateTiles
 * makes the list and ChangeTiles alters its tiles in place, so a board can be built up by one call
 * per template.
 */
#include "game/GamePlay/GameFlowProvider/Extensions/TutorialFlowUtility.h"

#include <memory>

#include "game/GamePlay/Data/TileTypes.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions {

using namespace Data;

namespace {

// A new object of the template's state class: views tell changes apart by identity.
TileTypePtr NewOfKind(const TileTypePtr& state) {
    // A null state counts as Other and is handed back as it is, so null stays null. A state of
    // kind Other stays shared with the template.
    switch (state ? state->Kind() : TileKind::Other) {
        case TileKind::Empty: return NewTileType<TileEmptyType>();
        case TileKind::Sheep: return NewTileType<TileSheepType>();
        case TileKind::Miss: return NewTileType<TileMissType>();
        case TileKind::Hit: return NewTileType<TileHitType>();
        case TileKind::Revealed: return NewTileType<TileRevealedType>();
        case TileKind::Fence: return NewTileType<TileFenceType>();
        case TileKind::Blocked: return NewTileType<TileBlockedType>();
        case TileKind::Invisible: return NewTileType<TileInvisibleType>();
        case TileKind::Other: break;
    }
    return state;
}

}  // namespace

TileList TutorialFlowUtility::CreateTiles(Vector2 size) {
    TileList tiles;
    // The cast drops any fraction, and a size of zero or less on either axis gives an empty list.
    const int rows = static_cast<int>(size.x);
    const int columns = static_cast<int>(size.y);
    for (int x = 0; x < rows; ++x) {
        for (int y = 0; y < columns; ++y) {
            auto tile = std::make_shared<TileData>();
            tile->TileType = NewTileType<TileEmptyType>();
            tile->Coordinates = Vector2{static_cast<float>(x), static_cast<float>(y)};
            tiles.push_back(std::move(tile));
        }
    }
    return tiles;
}

TileList& TutorialFlowUtility::ChangeTiles(TileList& tiles, const std::vector<Vector2>& coordinates,
                                           const TileData& templateTile) {
    for (const Vector2& at : coordinates) {
        for (const TileDataPtr& tile : tiles) {
            if (tile->Coordinates != at) continue;
            // Made anew for each coordinate, so two tiles painted from one template do not share a
            // state object of the known kinds.
            tile->TileType = NewOfKind(templateTile.TileType);
            tile->DrawerIndex = templateTile.DrawerIndex;
            break;
        }
    }
    return tiles;
}

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow::Extensions
