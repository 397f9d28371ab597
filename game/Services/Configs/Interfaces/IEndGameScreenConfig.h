#pragma once

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/ButtonColor.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Button colours of the game-over popup.
class IEndGameScreenConfig : public IConfig {
public:
    virtual ButtonColor CollectColor() const = 0;
    virtual ButtonColor OkColor() const = 0;
    virtual ButtonColor LoseAdSheepColor() const = 0;  // ad-for-sheep after a lost match
    virtual ButtonColor WinAdCoinColor() const = 0;  // ad-for-coins after a won match
    virtual ButtonColor WinAdSheepColor() const = 0;  // ad-for-sheep after a won match
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
