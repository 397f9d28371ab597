/*
 * Gives the booster shapes fixed numbers and text names, and exposes the names through the
 * per-enum trait.
 */
#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Shape a booster uncovers.
enum class BoosterUsageType : int {
    // The numbers are written out, so reordering the lines leaves stored or cast values unchanged;
    // renumbering does not.
    TwoInRow = 0,
    QuadSquare = 1,
    VerticalLine = 2,
};

// Member names as configuration texts carry them.
inline constexpr std::array<EnumNameEntry<BoosterUsageType>, 3> BoosterUsageTypeNames{{
    {"TwoInRow", BoosterUsageType::TwoInRow},
    {"QuadSquare", BoosterUsageType::QuadSquare},
    {"VerticalLine", BoosterUsageType::VerticalLine},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::BoosterUsageType> {
    // The table must be defined above this line, since the reference is bound at compile time.
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::BoosterUsageTypeNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
