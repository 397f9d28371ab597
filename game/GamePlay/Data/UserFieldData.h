/*
 * Pairs a user id, which has no setter, with a pre-game grid that is replaced as a whole.
 */
#pragma once

#include <memory>
#include <string>

#include "game/GamePlay/Data/SelectedBoosters.h"
#include "game/GamePlay/Data/Tile.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// One user's pre-game field.
class UserFieldData {
public:
    UserFieldData(std::string userId, TileGrid gameplayGrid);

    const std::string& UserId() const { return _userId; }
    // Refers to the member itself: after UpdateTiles it shows the new grid, while references to
    // single old cells are no longer valid.
    const TileGrid& GameplayGrid() const { return _gameplayGrid; }
    // Nothing sets it: always none.
    const std::shared_ptr<SelectedBoosters>& Boosters() const { return _SelectedBoosters; }

    void UpdateTiles(TileGrid gameplayGrid);

private:
    std::string _userId;
    TileGrid _gameplayGrid;
    std::shared_ptr<SelectedBoosters> _SelectedBoosters;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
