#pragma once

#include <vector>

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/ForwardTypes.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The local level table; nothing requests it.
class ILevelConfig : public IConfig {
public:
    virtual const std::vector<Providers::LocalConfig::ScriptableData::LevelItem>& LevelSettingsList() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
