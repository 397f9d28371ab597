/*
 * Defines the two match flows a switch signal can name and pairs each with its text; an enumerator
 * added without a row in Values has no name there.
 */
#pragma once

#include <array>

#include "game/CoreUtilities/EnumUtils.h"

namespace QuorvexGames::Ramfold::Signals {

enum class GameplayFlowProviderType { Tutorial = 0, Local = 1 };

}  // namespace QuorvexGames::Ramfold::Signals

template <>
struct QuorvexGames::Ramfold::CoreUtilities::EnumNames<QuorvexGames::Ramfold::Signals::GameplayFlowProviderType> {
    static constexpr std::array Values{
        EnumName{"Tutorial", Signals::GameplayFlowProviderType::Tutorial},
        EnumName{"Local", Signals::GameplayFlowProviderType::Local},
    };
};
