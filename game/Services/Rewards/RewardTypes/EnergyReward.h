#pragma once

#include "game/Services/Rewards/RewardTypes/Reward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

// Sheep for the flock, capped by the flock size. Negative amounts only show sheep lost.
class EnergyReward final : public Reward {
public:
    using Reward::Reward;
    void ApplyRewardToPlayer() override;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
