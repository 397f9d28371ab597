/*
 * Changes tile states after a shot, picks the mood a sheep shows, and copies or searches tile
 * lists. Hit and SetFence put a new state object into the shared tile, so each holder of that tile
 * sees the change. GetEmotion reads the state of the shot tile, so its miss and hit cases apply
 * only once Hit has run.
 */
#include "game/GamePlay/Extensions/TileDataExtension.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/Random/Random.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/Data/TileDrawerType.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"

namespace QuorvexGames::Ramfold::GamePlay::Extensions {

using namespace Data;

void TileDataExtension::Hit(const TileDataPtr& tileData) {
    if (!tileData) return;
    // Other states keep their object, so a second shot at the same tile changes nothing and views
    // that compare objects see no change.
    if (Is<TileEmptyType>(tileData->TileType)) {
        tileData->TileType = NewTileType<TileMissType>();
    } else if (Is<TileSheepType>(tileData->TileType)) {
        tileData->TileType = NewTileType<TileHitType>();
    }
}

void TileDataExtension::SetFence(const TileDataPtr& tileData) {
    if (!tileData) return;
    // Fence lists can contain the formation's own tiles, so sheep, hit and revealed ones must pass
    // through untouched. An earlier miss does turn into a fence.
    if (Is<TileEmptyType>(tileData->TileType) || Is<TileMissType>(tileData->TileType)) {
        tileData->TileType = NewTileType<TileFenceType>();
    }
}

float TileDataExtension::GetDistanceTo(const TileDataPtr& from, const TileDataPtr& to) {
    if (!from || !to) {
        DebugManager::WriteError("[TileDataExtension] : GetDistanceTo got no tile.");
        return 0.0f;
    }
    const float rows = std::fabs(from->Coordinates.x - to->Coordinates.x);
    const float columns = std::fabs(from->Coordinates.y - to->Coordinates.y);
    // The larger difference counts, so a diagonal step is 1: (2, 2) to (3, 3) gives 1, (2, 2) to
    // (3, 5) gives 3.
    return std::max(rows, columns);
}

SheepEmotionType TileDataExtension::GetEmotion(const TileDataPtr& sheepTile, const TileDataPtr& hitTile,
                                               int drawerType) {
    if (!sheepTile || !hitTile) {
        DebugManager::WriteError("[TileDataExtension] : GetEmotion got no tile.");
        return SheepEmotionType::Aware;
    }
    const float distance = GetDistanceTo(sheepTile, hitTile);
    // For a sheep at (2, 2), a shot at (4, 2) is handled here, one at (3, 3) in the next branch,
    // and one at (2, 2) in the switch.
    if (distance >= 2.0f) {
        return Is<TileMissType>(hitTile->TileType) ? SheepEmotionType::Happy : SheepEmotionType::Aware;
    }
    if (distance >= 1.0f) {
        if (Is<TileMissType>(hitTile->TileType)) return SheepEmotionType::Surprised;
        if (Is<TileHitType>(hitTile->TileType)) {
            // The one random choice here; other cases give the same mood for the same input.
            // Exactly 0.5 gives Sad.
            return Engine::Random::Value() > 0.5f ? SheepEmotionType::Scared : SheepEmotionType::Sad;
        }
        return SheepEmotionType::Aware;
    }
    // At distance 0 the shot tile is the sheep's own position, so the visual decides. Numbers
    // without a case fall to the default.
    switch (static_cast<TileDrawerType>(drawerType)) {
        case TileDrawerType::HitPlayer: return SheepEmotionType::Surprised;
        case TileDrawerType::HitOpponent: return SheepEmotionType::Safe;
        case TileDrawerType::RevealedPlayer: return SheepEmotionType::Aware;
        case TileDrawerType::RevealedOpponent: return SheepEmotionType::Scared;
        default: return SheepEmotionType::Aware;
    }
}

TileDataPtr TileDataExtension::GetCopy(const TileDataPtr& tileData) {
    if (!tileData) return nullptr;
    // The copy shares the state object with its source, which is harmless because states are const
    // and a change installs a new object in one tile only.
    auto copy = std::make_shared<TileData>(*tileData);
    copy->IsBoosted = false;
    return copy;
}

TileList TileDataExtension::GetCopy(const TileList& tiles) {
    TileList copies;
    copies.reserve(tiles.size());
    // A null entry stays null, so each copy keeps its index and lookups by row and column still
    // find their slot.
    for (const TileDataPtr& tile : tiles) copies.push_back(GetCopy(tile));
    return copies;
}

TileList TileDataExtension::GetContactTiles(const TileList& tiles, const TileDataPtr& tileData) {
    TileList contacts;
    // Bounds come from the last tile; without tiles there is nothing to touch.
    if (!tileData || tiles.empty() || !tiles.back()) return contacts;
    // The list must end with its highest row and column, as a whole field does; contacts beyond
    // that tile are dropped.
    const Vector2 last = tiles.back()->Coordinates;
    // Side neighbours only, without the diagonals that GetSurroundTiles includes.
    static constexpr std::array<std::pair<float, float>, 4> OFFSETS{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};
    for (const auto& [dRow, dColumn] : OFFSETS) {
        const float row = tileData->Coordinates.x + dRow;
        const float column = tileData->Coordinates.y + dColumn;
        if (row < 0 || column < 0 || row > last.x || column > last.y) continue;
        if (TileDataPtr contact = MatchServiceUtility::GetTileData(tiles, row, column)) contacts.push_back(contact);
    }
    return contacts;
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Extensions
