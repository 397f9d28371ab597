#pragma once

#include "game/CoreUtilities/EnumUtils.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// One entry of an enum's name table. Every configuration enum keeps a
// constexpr array of these next to it (`<Enum>Names`) and backs the parsing
// helpers' per-enum trait with it, because configuration texts name enum
// members and C++ enums carry no names.
template <typename T>
using EnumNameEntry = CoreUtilities::EnumName<T>;

}  // namespace QuorvexGames::Ramfold::Services::Configs
