#pragma once

#include "game/Services/Configs/Interfaces/ForwardTypes.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Values of one level in the local table; the local class does not implement it.
class ILevelData {
public:
    virtual ~ILevelData() = default;

    virtual const Providers::LocalConfig::ScriptableData::LevelUpProgressData& LevelUpProgressData() const = 0;
    virtual const Providers::LocalConfig::ScriptableData::LevelGameplayData& LevelGameplayData() const = 0;
    virtual const Providers::LocalConfig::ScriptableData::LevelGameplayRewardsData& LevelGameplayRewardsData() const = 0;
    virtual const Providers::LocalConfig::ScriptableData::LevelUpRewardsData& LevelUpRewardsData() const = 0;
    virtual const Providers::LocalConfig::ScriptableData::LevelSheepEnergyData& SheepEnergyData() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
