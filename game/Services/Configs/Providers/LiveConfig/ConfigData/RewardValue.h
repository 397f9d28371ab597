#pragma once

#include "game/Services/Configs/Interfaces/IReward.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// A reward read from a live record: what it unlocks, its type and its amount.
class RewardValue : public IReward {
public:
    RewardValue(Configs::UnlockContentType unlockContentType, RewardTypeId rewardType, int rewardAmount)
        : _unlockContentType(unlockContentType), _rewardType(rewardType), _rewardAmount(rewardAmount) {}
    Configs::UnlockContentType UnlockContentType() const override { return _unlockContentType; }
    RewardTypeId RewardType() const override { return _rewardType; }
    int RewardAmount() const override { return _rewardAmount; }

private:
    Configs::UnlockContentType _unlockContentType;
    RewardTypeId _rewardType;
    int _rewardAmount;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
