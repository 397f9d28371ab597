#pragma once

#include "game/Services/Rewards/RewardTypes/Reward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

// A bigger field; not in the game yet.
class FieldIncreaseReward final : public Reward {
public:
    using Reward::Reward;
    void ApplyRewardToPlayer() override;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
