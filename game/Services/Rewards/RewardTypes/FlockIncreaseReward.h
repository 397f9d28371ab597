#pragma once

#include "game/Services/Rewards/RewardTypes/Reward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

// A bigger flock: raises the flock wallet's limit.
class FlockIncreaseReward final : public Reward {
public:
    using Reward::Reward;
    void ApplyRewardToPlayer() override;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
