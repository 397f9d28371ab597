#pragma once

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The level bar of one level.
class ILevelProgressionConfig : public IConfig {
public:
    virtual int BarNumber() const = 0;
    virtual int BarStars() const = 0;  // stars needed to fill the bar
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
