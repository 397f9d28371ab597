#pragma once

#include <string>

#include "game/Services/Configs/Interfaces/AdvertisementPlatformEnum.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// The ad network to use and its identifiers per mobile platform.
struct AdvertisementPlatformEntry {
    AdvertisementPlatformEnum Type = AdvertisementPlatformEnum::None;
    std::string AndroidGameId;
    std::string IosGameId;
    std::string AndroidUnitId;
    std::string IosUnitId;

    bool operator==(const AdvertisementPlatformEntry&) const = default;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
