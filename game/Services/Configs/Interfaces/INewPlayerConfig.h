#pragma once

#include <cstdint>
#include <string>

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Start values of a new player.
class INewPlayerConfig : public IConfig {
public:
    virtual const std::string& PlayerId() const = 0;
    virtual void SetPlayerId(std::string playerId) = 0;  // stored before the default profile is built
    virtual int Level() const = 0;  // carried, unused
    virtual int MaxFlockSize() const = 0;
    virtual int SheepCount() const = 0;
    virtual int FirstBoosterAmount() const = 0;
    virtual int Stars() const = 0;
    virtual std::int64_t Coins() const = 0;
    virtual int AdsLimit() const = 0;  // lobby ad views, as amount and limit
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
