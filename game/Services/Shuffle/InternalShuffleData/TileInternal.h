#pragma once

namespace QuorvexGames::Ramfold::Services::Shuffle::InternalShuffleData {

enum class TileStatusEnum : int {
    Invisible = 0,
    Free = 1,
    Taked = 2,    // a placed sheep
    Blocked = 3,
    Border = 4,   // free, but next to a placed sheep
};

// A layout cell: x is the row, y the column.
struct GridPosition {
    int x = 0;
    int y = 0;

    bool operator==(const GridPosition&) const = default;
};

// One cell of the working status list of a placement attempt.
struct TileInternal {
    GridPosition Position;
    InternalShuffleData::TileStatusEnum TileStatusEnum = InternalShuffleData::TileStatusEnum::Invisible;
};

}  // namespace QuorvexGames::Ramfold::Services::Shuffle::InternalShuffleData
