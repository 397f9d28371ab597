#pragma once

#include "game/Services/Rewards/RewardTypes/Reward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

// Coins, capped by the coins wallet's limit.
class CoinsReward final : public Reward {
public:
    using Reward::Reward;
    void ApplyRewardToPlayer() override;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
