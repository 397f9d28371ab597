#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/GamePlay/Data/IDrawFieldMode.h"
#include "game/GamePlay/Data/TileData.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// One player's match field. Tiles cover the whole rectangle in row-major order,
// cells without a tile included as TileInvisibleType, so the last tile holds the bounds.
// A default-constructed field stands for a missing one in lookups.
struct FieldData {
    std::string UserId;
    std::shared_ptr<const IDrawFieldMode> DrawFieldMode;
    TileList Tiles;

    // Picture for logs: "[0]" for an unfound sheep, "[_]" for any other tile, rows ended by "\r\n".
    std::string ToString() const;
};

using FieldDataPtr = std::shared_ptr<FieldData>;
using FieldList = std::vector<FieldDataPtr>;

std::ostream& operator<<(std::ostream& out, const FieldData& field);

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
