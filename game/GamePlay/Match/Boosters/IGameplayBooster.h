#pragma once

#include <vector>

#include "game/GamePlay/Data/Vector2.h"
#include "game/Services/Configs/Interfaces/BoosterUsageType.h"

namespace QuorvexGames::Ramfold::GamePlay {

// A booster being dragged over the opponent's field: previews and shoots its shape.
class IGameplayBooster {
public:
    virtual ~IGameplayBooster() = default;
    // The booster's id in the catalogue.
    virtual int BoosterId() const = 0;
    virtual Services::Configs::BoosterUsageType UsageType() const = 0;
    // Shoots the shape at the tile (row, column).
    virtual void Apply(Data::Vector2 tile) = 0;
    // Previews the shape at the tile.
    virtual void MoveSelection(Data::Vector2 tile) = 0;
    // The tiles the shape covers there, inside the field or not.
    virtual std::vector<Data::Vector2> GetTileCoordinates(Data::Vector2 tile) const = 0;
};

}  // namespace QuorvexGames::Ramfold::GamePlay
