#pragma once

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Star thresholds of a won match.
class IWinStarsConfig : public IConfig {
public:
    virtual int BarNumber() const = 0;
    virtual float FirstStarLimit() const = 0;  // measure below this: 1 star
    virtual float SecondStarLimit() const = 0;  // below this: 2 stars, else 3
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
