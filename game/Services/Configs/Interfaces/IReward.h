/*
 * Describes one reward by unlock kind, type and amount, read-only.
 */
#pragma once

#include "game/Services/Configs/Interfaces/RewardTypeId.h"
#include "game/Services/Configs/Interfaces/UnlockContentType.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// A configured reward (item interface).
class IReward {
public:
    // Virtual, so deleting an implementation through an IReward pointer runs the derived
    // destructor.
    virtual ~IReward() = default;

    virtual Configs::UnlockContentType UnlockContentType() const = 0;
    virtual RewardTypeId RewardType() const = 0;
    virtual int RewardAmount() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
