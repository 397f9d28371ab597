#pragma once

namespace QuorvexGames::Ramfold::Signals {

// The game-over popup was closed.
class GameEndedSignal {};

}  // namespace QuorvexGames::Ramfold::Signals
