#pragma once

#include <memory>

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig {

namespace ScriptableData {
class SettingsAsset;
}  // namespace ScriptableData

// A configuration object filled from a loaded settings asset. Implementations
// have a parameterless constructor and ignore data that is null or of another
// asset class.
class ILocalConfig : public IConfig {
public:
    virtual void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig
