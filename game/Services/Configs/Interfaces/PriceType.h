#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// How a shop item is paid. 3 is unused.
enum class PriceType : int {
    None = -1,
    Dollar = 0,
    Coins = 1,
    Ads = 2,
    Free = 4,
};

// Member names as configuration texts carry them.
inline constexpr std::array<EnumNameEntry<PriceType>, 5> PriceTypeNames{{
    {"None", PriceType::None},
    {"Dollar", PriceType::Dollar},
    {"Coins", PriceType::Coins},
    {"Ads", PriceType::Ads},
    {"Free", PriceType::Free},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::PriceType> {
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::PriceTypeNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
