/*
 * Defines the two states a blocker signal can carry and pairs each with its text; the table and
 * the enum have to be extended together.
 */
#pragma once

#include <array>

#include "game/CoreUtilities/EnumUtils.h"

namespace QuorvexGames::Ramfold::Signals {

enum class UIBlockerState { Spinner = 0, Transparent = 1 };

}  // namespace QuorvexGames::Ramfold::Signals

template <>
struct QuorvexGames::Ramfold::CoreUtilities::EnumNames<QuorvexGames::Ramfold::Signals::UIBlockerState> {
    static constexpr std::array Values{
        EnumName{"Spinner", Signals::UIBlockerState::Spinner},
        EnumName{"Transparent", Signals::UIBlockerState::Transparent},
    };
};
