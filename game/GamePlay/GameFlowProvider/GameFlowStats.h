#pragma once

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

// The user's shot counters of one match; a booster use counts as one shot.
struct GameFlowStats {
    int PlayerShots = 0;
    int PlayerHits = 0;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
