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
