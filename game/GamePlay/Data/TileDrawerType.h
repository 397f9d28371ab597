/*
 * The visuals a tile can be drawn with; GetEmotion casts a plain int to this enum, so the numbers
 * matter.
 */
#pragma once

namespace QuorvexGames::Ramfold::GamePlay::Data {

enum class TileDrawerType : int {
    Invisible = 0,
    Hidden = 1,
    Open = 2,
    Miss = 3,
    HitPlayer = 4,
    HitOpponent = 5,
    RevealedPlayer = 6,
    RevealedOpponent = 7,
    Fence = 8,
    WaterBlocked = 9,
    RockBlocked = 10,
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
