/*
 * Sorts one field's tiles by state in a single pass and derives the sheep and non-sheep totals
 * from the counters.
 */
#include "game/GamePlay/Data/GameOverData.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

GameOverData GameOverData::FromUserField(const std::string& winnerId, const FieldData& userField) {
    GameOverData data;
    // Leaving before the comparison below also keeps an empty winner id from matching a field
    // whose own UserId is empty.
    if (winnerId.empty()) return data;

    int sheep = 0;
    int hit = 0;
    int invisible = 0;
    int blocked = 0;
    int empty = 0;
    for (const TileDataPtr& tile : userField.Tiles) {
        const TileTypePtr& state = tile->TileType;
        if (Is<TileSheepType>(state)) ++sheep;
        else if (Is<TileHitType>(state)) ++hit;
        else if (Is<TileInvisibleType>(state)) ++invisible;
        else if (Is<TileBlockedType>(state)) ++blocked;
        else if (Is<TileEmptyType>(state)) ++empty;
    }
    const int all = static_cast<int>(userField.Tiles.size());

    data.IsWinner = winnerId == userField.UserId;
    data.NonSheepTilesLeft = empty;
    // Missed and fenced tiles have no counter, so they stay in: 25 tiles with 4 sheep, 2 hit, 3
    // invisible and 1 blocked give 15.
    data.NonSheepTilesTotal = all - sheep - hit - invisible - blocked;
    data.SheepSurvivedAmount = sheep;
    data.SheepTotalAmount = sheep + hit;
    return data;
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
