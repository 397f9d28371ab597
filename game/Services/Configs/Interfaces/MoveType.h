#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Kind of bot move, for think-time ranges.
enum class MoveType : int {
    regular = 0,
    boosted = 1,
};

// Member names as configuration texts carry them.
inline constexpr std::array<EnumNameEntry<MoveType>, 2> MoveTypeNames{{
    {"regular", MoveType::regular},
    {"boosted", MoveType::boosted},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::MoveType> {
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::MoveTypeNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
