#pragma once

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Win-rate limits that choose the bot strength.
class IBotConfig : public IConfig {
public:
    virtual float EasyBotLimit() const = 0;
    virtual float MediumBotLimit() const = 0;
    virtual float HardBotLimit() const = 0;
    virtual float SuperHardBotLimit() const = 0;  // carried, unused
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
