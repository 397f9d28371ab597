/*
 * Hands its amount to a level service as gained stars rather than to the user profile, so
 * SetLevelService has to come before ApplyRewardToPlayer.
 */
#pragma once

#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Rewards/RewardTypes/Reward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

// Stars for the level bar.
class StarsReward final : public Reward {
public:
    using Reward::Reward;
    void ApplyRewardToPlayer() override;
    void SetLevelService(std::shared_ptr<LevelStars::ILevelService> levelService) {
        _levelService = std::move(levelService);
    }

private:
    // Null until set; applying then logs an error and grants nothing.
    std::shared_ptr<LevelStars::ILevelService> _levelService;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
