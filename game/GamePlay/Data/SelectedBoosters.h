#pragma once

namespace QuorvexGames::Ramfold::GamePlay::Data {

// Boosters chosen for a pre-game field; nothing fills it yet.
class SelectedBoosters {};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
