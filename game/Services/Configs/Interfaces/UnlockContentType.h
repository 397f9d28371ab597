/*
 * Pairs each kind of level-up unlock with a fixed integer and its configuration text, and makes
 * the pairs available by enum type through EnumNames. The enumerators and the table must be
 * changed together, along with the array size of 5.
 */
#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// What a level-up unlocks.
enum class UnlockContentType : int {
    UnlockBoosterSlot = 0,
    GiftBooster = 1,
    IncreaseFieldAndFlock = 2,
    GiftCoins = 3,
    Other = 4,
};

// Member names as configuration texts carry them.
inline constexpr std::array<EnumNameEntry<UnlockContentType>, 5> UnlockContentTypeNames{{
    {"UnlockBoosterSlot", UnlockContentType::UnlockBoosterSlot},
    {"GiftBooster", UnlockContentType::GiftBooster},
    {"IncreaseFieldAndFlock", UnlockContentType::IncreaseFieldAndFlock},
    {"GiftCoins", UnlockContentType::GiftCoins},
    {"Other", UnlockContentType::Other},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::UnlockContentType> {
    // Bound to the inline table itself, so a row added there shows up here without further change.
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::UnlockContentTypeNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
