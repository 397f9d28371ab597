#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The three boosters; the value is the booster id.
enum class BoosterName : int {
    TrimmerStrike = 0,
    BladeRunner = 1,
    MowMentum = 2,
};

// Member names as configuration texts carry them.
inline constexpr std::array<EnumNameEntry<BoosterName>, 3> BoosterNameNames{{
    {"TrimmerStrike", BoosterName::TrimmerStrike},
    {"BladeRunner", BoosterName::BladeRunner},
    {"MowMentum", BoosterName::MowMentum},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::BoosterName> {
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::BoosterNameNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
