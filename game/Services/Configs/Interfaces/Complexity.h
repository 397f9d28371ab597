/*
 * Defines the bot strengths and makes their names available to the parsing helpers through the
 * trait.
 */
#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Bot strength.
enum class Complexity : int {
    // Strength is half of the key in the bot evaluation map, where pairs compare by number, so
    // Easy entries come before Medium and Hard.
    Easy = 0,
    Medium = 1,
    Hard = 2,
};

// Member names as configuration texts carry them.
inline constexpr std::array<EnumNameEntry<Complexity>, 3> ComplexityNames{{
    {"Easy", Complexity::Easy},
    {"Medium", Complexity::Medium},
    {"Hard", Complexity::Hard},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::Complexity> {
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::ComplexityNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
