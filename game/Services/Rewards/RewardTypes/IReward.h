#pragma once

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

// A gain the player collects; applied to the profile once its animation has played.
class IReward {
public:
    virtual ~IReward() = default;

    virtual int Amount() const = 0;
    virtual void ApplyRewardToPlayer() = 0;
    virtual void UpdateRewardAmount(int newAmount) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
