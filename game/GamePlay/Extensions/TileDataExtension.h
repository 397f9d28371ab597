#pragma once

#include "game/GamePlay/Data/SheepEmotionType.h"
#include "game/GamePlay/Data/TileData.h"

namespace QuorvexGames::Ramfold::GamePlay::Extensions {

class TileDataExtension {
public:
    // Empty becomes a new Miss, Sheep a new Hit; any other state is kept as it is.
    static void Hit(const Data::TileDataPtr& tileData);
    // Empty or Miss becomes a new Fence; any other state is kept as it is.
    static void SetFence(const Data::TileDataPtr& tileData);
    // Chessboard distance: 1 for any of the eight neighbours.
    static float GetDistanceTo(const Data::TileDataPtr& from, const Data::TileDataPtr& to);
    // How a sheep reacts to the shot at hitTile; drawerType is the sheep's own visual.
    static Data::SheepEmotionType GetEmotion(const Data::TileDataPtr& sheepTile, const Data::TileDataPtr& hitTile,
                                             int drawerType);
    // Same view, state object, indexes and coordinates; IsBoosted cleared.
    static Data::TileDataPtr GetCopy(const Data::TileDataPtr& tileData);
    static Data::TileList GetCopy(const Data::TileList& tiles);
    // The tiles that share a side with tileData, inside the rectangle up to the list's last tile.
    static Data::TileList GetContactTiles(const Data::TileList& tiles, const Data::TileDataPtr& tileData);

    template <class T>
    static Data::TileList SelectBy(const Data::TileList& tiles) {
        Data::TileList selected;
        for (const Data::TileDataPtr& tile : tiles) {
            if (tile && Data::Is<T>(tile->TileType)) selected.push_back(tile);
        }
        return selected;
    }
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Extensions
