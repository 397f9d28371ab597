#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/Services/Configs/Interfaces/IReward.h"
#include "game/Services/IInitialize.h"
#include "game/Services/Rewards/IRewardAnimationLauncher.h"
#include "game/Services/Rewards/RewardTypes/IReward.h"
#include "game/Services/User/BalanceChangeReason.h"

namespace QuorvexGames::Ramfold::Services::Rewards {

// Rewards wait here until a screen has them applied, one animation each or all at once.
// Main thread only.
class IRewardService : public IInitialize {
public:
    using RewardPtr = std::shared_ptr<RewardTypes::IReward>;
    using RewardList = std::vector<RewardPtr>;
    using ConfigRewardList = std::vector<std::shared_ptr<const Configs::IReward>>;

    ~IRewardService() override = default;

    // Raised as each reward of a PerformRewards run starts.
    virtual Engine::Reactive::Event<const RewardPtr&>& RewardPerformed() = 0;

    // Coins of a won match; not added to the pending rewards.
    virtual RewardList GetWinGameRewards(int survivingSheepAmount) = 0;
    // Rewards of the level just completed.
    virtual RewardList GetLevelUpRewards() = 0;
    // Throws std::out_of_range for a configured type that has no reward object.
    virtual RewardList GetRewardsByIRewardConfig(const ConfigRewardList& configRewards) = 0;

    virtual void AddReward(RewardPtr reward) = 0;
    // Coins and sheep rewards are reported to the user-data listener once applied.
    virtual void AddReward(const RewardList& rewards, const std::string& source, User::BalanceChangeReason reason) = 0;
    // Replaces the pending rewards.
    virtual void UpdateReward(const RewardList& rewards) = 0;
    // Kept weakly: the launcher's owner keeps it alive; without one each reward waits 500 ms.
    virtual void SetAnimationLauncher(std::shared_ptr<IRewardAnimationLauncher> launcher) = 0;

    // Applies the pending rewards one animation at a time while the main menu is blocked.
    // A call while a run is in progress ends at once without running its callback.
    virtual Engine::Tasks::Task<void> PerformRewards(std::function<void()> onRewardAdded = {}) = 0;
    virtual void PerformRewardsWithoutAnimation() = 0;

    // The pending list itself.
    virtual RewardList& GetRewards() = 0;
    virtual bool IsRewardsContainsBoosters(const RewardList& rewards) const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards
