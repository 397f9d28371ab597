#pragma once

namespace QuorvexGames::Ramfold::Signals {

// A level-up popup was collected and closed.
class LevelUpPopupClosedSignal {};

}  // namespace QuorvexGames::Ramfold::Signals
