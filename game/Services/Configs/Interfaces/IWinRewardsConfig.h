#pragma once

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Rewards of a won match.
class IWinRewardsConfig : public IConfig {
public:
    virtual int BarNumber() const = 0;
    virtual int CoinsAmount() const = 0;
    virtual int BonusCoinPerSurvivingSheep() const = 0;
    virtual int SheepPerAd() const = 0;
    virtual int AdCoinsMultiplier() const = 0;
    virtual int MaxSheepAdsAllowed() const = 0;  // carried, unused
    virtual int MaxCoinsAdsAllowed() const = 0;  // carried, unused
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
