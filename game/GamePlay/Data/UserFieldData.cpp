/*
 * Takes the id and the grid by value and moves them in; an update replaces the whole grid, its
 * size included.
 */
#include "game/GamePlay/Data/UserFieldData.h"

#include <utility>

namespace QuorvexGames::Ramfold::GamePlay::Data {

UserFieldData::UserFieldData(std::string userId, TileGrid gameplayGrid)
    : _userId(std::move(userId)), _gameplayGrid(std::move(gameplayGrid)) {}

void UserFieldData::UpdateTiles(TileGrid gameplayGrid) { _gameplayGrid = std::move(gameplayGrid); }

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
