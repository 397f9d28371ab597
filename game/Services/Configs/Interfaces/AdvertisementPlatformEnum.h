/*
 * Ties the ad network enum to a compile-time table of member names and plugs that table into the
 * name lookup through a trait specialisation, so a new member needs its own row and a larger array
 * extent.
 */
#pragma once

#include <array>

#include "game/Services/Configs/Interfaces/EnumNameTable.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// Ad networks.
enum class AdvertisementPlatformEnum : int {
    None = 0,
    Secondary = 1,
    AddMob = 2,
};

// Member names as configuration texts carry them.
inline constexpr std::array<Services::Configs::EnumNameEntry<AdvertisementPlatformEnum>, 3> AdvertisementPlatformEnumNames{{
    {"None", AdvertisementPlatformEnum::None},
    {"Secondary", AdvertisementPlatformEnum::Secondary},
    {"AddMob", AdvertisementPlatformEnum::AddMob},
}};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData

namespace QuorvexGames::Ramfold::CoreUtilities {
template <>
struct EnumNames<QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData::AdvertisementPlatformEnum> {
    // Binding a reference lets the trait share the one inline table instead of holding a second
    // copy that could drift.
    static constexpr const auto& Values = QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData::AdvertisementPlatformEnumNames;
};
}  // namespace QuorvexGames::Ramfold::CoreUtilities
