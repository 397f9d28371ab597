#pragma once

#include "game/Signals/UIBlockerState.h"

namespace QuorvexGames::Ramfold::Signals {

// Shows (true) or hides (false) the application-wide input blocker.
class BlockerAppSignal {
public:
    BlockerAppSignal(bool isBlocked, Signals::UIBlockerState uiBlockerState)
        : IsBlocked(isBlocked), UIBlockerState(uiBlockerState) {}

    const bool IsBlocked;
    const Signals::UIBlockerState UIBlockerState;
};

}  // namespace QuorvexGames::Ramfold::Signals
