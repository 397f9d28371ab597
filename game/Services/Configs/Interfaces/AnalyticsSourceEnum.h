/*
 * Defines the analytics source values with a matching name table, and registers the table under
 * the enum's type so that generic parsing code can find it without naming this enum.
 */
#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// Analytics sources that can be started.
enum class AnalyticsSourceEnum : int {
    None = 0,
    Firebase = 1,
    AppsFlyer = 2,
};

// Member names as configuration texts carry them.
inline constexpr std::array<Services::Configs::EnumNameEntry<AnalyticsSourceEnum>, 3> AnalyticsSourceEnumNames{{
    {"None", AnalyticsSourceEnum::None},
    {"Firebase", AnalyticsSourceEnum::Firebase},
    {"AppsFlyer", AnalyticsSourceEnum::AppsFlyer},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData

namespace QuorvexGames::Ramfold::CoreUtilities {
// A full specialisation has to be declared in a namespace that encloses the primary template,
// which is why the configuration namespace is closed first.
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData::AnalyticsSourceEnum> {
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData::AnalyticsSourceEnumNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
