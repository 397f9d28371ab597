#pragma once

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Flock refill and sheep prices.
class ISheepConfig : public IConfig {
public:
    virtual int MinutesForSheep() const = 0;  // minutes per refill tick
    virtual int CoinsForSheep() const = 0;  // coin price of one missing sheep
    virtual int SheepAmountForAds() const = 0;  // sheep for one lobby ad
    virtual int MaxAdsPerDay() const = 0;  // lobby ad views granted each new day
    virtual int TimerSheepAmount() const = 0;  // sheep added per refill tick
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
