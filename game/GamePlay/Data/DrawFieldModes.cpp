/*
 * Chooses the drawer for a tile from its type, for the player's own field and for the opponent's.
 * Both modes pass through the same Draw with a flag, so a new tile type is handled in one place.
 * On the opponent's field a sheep is drawn Hidden, just like an empty tile, so the picture does
 * not give its position away.
 */
#include "game/GamePlay/Data/DrawOpponentFieldMode.h"
#include "game/GamePlay/Data/DrawOwnFieldMode.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

namespace {

// The index matters for blocked tiles alone; values other than 0 and 1, negatives included, draw
// nothing.
TileDrawerType BlockedDrawer(int drawerIndex) {
    switch (drawerIndex) {
        case 0: return TileDrawerType::WaterBlocked;
        case 1: return TileDrawerType::RockBlocked;
        default: return TileDrawerType::Invisible;
    }
}

// The two modes differ only in how sheep and revealed sheep look.
TileDrawerType Draw(const TileTypePtr& tileType, int drawerIndex, bool ownField) {
    if (!tileType) return TileDrawerType::Invisible;
    if (Is<TileBlockedType>(tileType)) return BlockedDrawer(drawerIndex);
    if (Is<TileInvisibleType>(tileType)) return TileDrawerType::Invisible;
    if (Is<TileEmptyType>(tileType)) return TileDrawerType::Hidden;
    if (Is<TileSheepType>(tileType)) return ownField ? TileDrawerType::Open : TileDrawerType::Hidden;
    if (Is<TileRevealedType>(tileType)) {
        return ownField ? TileDrawerType::RevealedPlayer : TileDrawerType::RevealedOpponent;
    }
    if (Is<TileMissType>(tileType)) return TileDrawerType::Miss;
    if (Is<TileHitType>(tileType)) return ownField ? TileDrawerType::HitPlayer : TileDrawerType::HitOpponent;
    if (Is<TileFenceType>(tileType)) return TileDrawerType::Fence;
    // A type that none of the tests above recognises is left undrawn and raises no error.
    return TileDrawerType::Invisible;
}

}  // namespace

TileDrawerType DrawOwnFieldMode::GetDrawer(const TileTypePtr& tileType, int drawerIndex) const {
    return Draw(tileType, drawerIndex, true);
}

TileDrawerType DrawOpponentFieldMode::GetDrawer(const TileTypePtr& tileType, int drawerIndex) const {
    return Draw(tileType, drawerIndex, false);
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
