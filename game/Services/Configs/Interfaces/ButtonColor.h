#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Button pictures; the lower-case names are the texts the back end sends.
enum class ButtonColor : int {
    orange = 0,
    blue = 1,
    green = 2,
    purple = 3,
    red = 4,
};

// Member names as configuration texts carry them.
inline constexpr std::array<EnumNameEntry<ButtonColor>, 5> ButtonColorNames{{
    {"orange", ButtonColor::orange},
    {"blue", ButtonColor::blue},
    {"green", ButtonColor::green},
    {"purple", ButtonColor::purple},
    {"red", ButtonColor::red},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::ButtonColor> {
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::ButtonColorNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
