/*
 * Offers the ad platform settings through one read-only accessor.
 */
#pragma once

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AdvertisementPlatformEntry.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Ad network settings.
class IAdvertisementConfig : public IConfig {
public:
    // Returns a reference, so the implementation must keep the entry stored rather than build it
    // per call.
    virtual const Providers::LocalConfig::ScriptableData::AdvertisementPlatformEntry& Platform() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
