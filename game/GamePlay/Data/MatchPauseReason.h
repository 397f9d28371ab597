#pragma once

namespace QuorvexGames::Ramfold::GamePlay::Data {

// Why field input is blocked. Reasons combine: the match goes on only when
// none holds, so one reason ending never lifts another.
enum class MatchPauseReason : int {
    // Pre-game, callouts and the end of the match: input only, the clock is not involved.
    MatchState = 0,
    // The network is lost: the move countdown stands still too.
    Network = 1,
    // The settings popup is open over the match: the move countdown stands still too.
    Settings = 2,
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
