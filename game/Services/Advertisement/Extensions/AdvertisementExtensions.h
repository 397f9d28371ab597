#pragma once

#include <string>

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AdvertisementPlatformEntry.h"

namespace QuorvexGames::Ramfold::Services::Advertisement {

// Identifiers of an ad platform entry for the running mobile platform.
class AdvertisementExtensions {
public:
    using Entry = Configs::Providers::LocalConfig::ScriptableData::AdvertisementPlatformEntry;

    AdvertisementExtensions() = delete;
    static const std::string& GetGameId(const Entry& entry);
    // The iOS unit on iOS, the Android unit everywhere else.
    static const std::string& GetAdPlatformId(const Entry& entry);
};

}  // namespace QuorvexGames::Ramfold::Services::Advertisement
