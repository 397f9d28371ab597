#pragma once

#include "game/Services/Configs/Interfaces/RewardTypeId.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Declared for shop rewards; shop items carry IReward values instead.
class IShopReward {
public:
    virtual ~IShopReward() = default;

    virtual RewardTypeId RewardType() const = 0;
    virtual int Amount() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
