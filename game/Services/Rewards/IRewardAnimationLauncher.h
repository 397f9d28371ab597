#pragma once

#include <memory>

#include "engine/Tasks/Task.h"
#include "game/Services/Rewards/RewardTypes/IReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards {

// What the reward service needs of the component that animates one reward.
class IRewardAnimationLauncher {
public:
    virtual ~IRewardAnimationLauncher() = default;
    // Ends when the reward's animation has played.
    virtual Engine::Tasks::Task<void> PerformAnimation(std::shared_ptr<RewardTypes::IReward> reward) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards
