#pragma once

namespace QuorvexGames::Ramfold::GamePlay::Data {

// Per-booster counters of the current match.
struct BoosterGameStatistics {
    int Used = 0;
    int Available = 0;
    int Cap = 0;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
