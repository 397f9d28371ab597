#pragma once

#include <vector>

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/AnalyticsSourceEnum.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Analytics sources to start.
class IAnalyticsConfig : public IConfig {
public:
    virtual const std::vector<Providers::LocalConfig::ScriptableData::AnalyticsSourceEnum>& AnalyticServicesList() const = 0;  // in start order
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
