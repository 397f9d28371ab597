#pragma once

namespace QuorvexGames::Ramfold::GamePlay::Data {

// The states of a match as the match screens follow them.
enum class MatchState : int {
    None = 0,
    PreGame = 1,
    Match = 2,
    Switch = 3,
    Move = 4,
    ExtraMove = 5,
    Pause = 6,
    Ended = 7,
    ShowCallout = 8,
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
