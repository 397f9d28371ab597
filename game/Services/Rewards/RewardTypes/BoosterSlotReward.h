/*
 * Declares a reward that needs a booster service on top of the inherited constructor's arguments,
 * so creation takes two steps.
 */
#pragma once

#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Rewards/RewardTypes/Reward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

// Opens the next booster slot, once whatever the amount.
class BoosterSlotReward final : public Reward {
public:
    using Reward::Reward;
    void ApplyRewardToPlayer() override;
    void SetBoosterService(std::shared_ptr<Boosters::IBoosterService> boosterService) {
        _boosterService = std::move(boosterService);
    }

private:
    // Null until SetBoosterService is called, which has to happen before the reward is applied.
    std::shared_ptr<Boosters::IBoosterService> _boosterService;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
