/*
 * Serves the advertisement platform entry through the config interface, after SetData has filled
 * it from the local asset.
 */
#pragma once

#include "game/Services/Configs/Interfaces/IAdvertisementConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

class AdvertisementConfigData : public IAdvertisementConfig, public ILocalConfig {
public:
    // Keeps a copy of the platform entry of AdvertisementSettings.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

    // The reference is to the member itself, so a later SetData changes what a held reference
    // shows.
    const ScriptableData::AdvertisementPlatformEntry& Platform() const override { return _platform; }

private:
    // Until an asset is accepted, the type is None and the identifiers are empty.
    ScriptableData::AdvertisementPlatformEntry _platform;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
