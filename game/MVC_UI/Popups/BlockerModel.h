/*
 * Holds the blocker's look and calls ModelUpdated on each write, even when the value is unchanged.
 * The look is the spinner until a signal sets another.
 */
#pragma once

#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/Signals/UIBlockerState.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// The look of the input blocker.
class BlockerModel : public BaseUIModel {
public:
    Signals::UIBlockerState UIBlockerState() const { return _uiBlockerState; }
    void UIBlockerState(Signals::UIBlockerState state) {
        _uiBlockerState = state;
        ModelUpdated();
    }

private:
    Signals::UIBlockerState _uiBlockerState = Signals::UIBlockerState::Spinner;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
