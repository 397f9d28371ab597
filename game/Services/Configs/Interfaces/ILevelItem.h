#pragma once

#include "game/Services/Configs/Interfaces/ForwardTypes.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// One row of the local level table; the local class does not implement it.
class ILevelItem {
public:
    virtual ~ILevelItem() = default;

    virtual int LevelNumber() const = 0;
    virtual const Providers::LocalConfig::ScriptableData::LevelData& LevelData() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
