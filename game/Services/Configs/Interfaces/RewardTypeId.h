/*
 * Gives each kind of reward a fixed integer and the text that names it in configuration. The
 * EnumNames specialization then hands the name table to generic code, which can reach it from the
 * enum type alone. A new kind needs an enumerator and a table row, and a tenth row does not
 * compile until the array size of 9 is raised.
 */
#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Kinds of reward.
enum class RewardTypeId : int {
    Coins = 0,
    BoosterSlot = 1,
    FlockIncreaseBy = 2,
    FieldIncreaseBy = 3,
    BoosterTrimmerStrike = 4,
    BoosterBladeRunner = 5,
    BoosterMowMentum = 6,
    Sheep = 7,
    Stars = 8,
};

// Member names as configuration texts carry them.
inline constexpr std::array<EnumNameEntry<RewardTypeId>, 9> RewardTypeIdNames{{
    {"Coins", RewardTypeId::Coins},
    {"BoosterSlot", RewardTypeId::BoosterSlot},
    {"FlockIncreaseBy", RewardTypeId::FlockIncreaseBy},
    {"FieldIncreaseBy", RewardTypeId::FieldIncreaseBy},
    {"BoosterTrimmerStrike", RewardTypeId::BoosterTrimmerStrike},
    {"BoosterBladeRunner", RewardTypeId::BoosterBladeRunner},
    {"BoosterMowMentum", RewardTypeId::BoosterMowMentum},
    {"Sheep", RewardTypeId::Sheep},
    {"Stars", RewardTypeId::Stars},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::RewardTypeId> {
    // A reference, so users share the one inline table and no copy is made.
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::RewardTypeIdNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
