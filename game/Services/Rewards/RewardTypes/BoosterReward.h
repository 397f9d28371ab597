#pragma once

#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Rewards/RewardTypes/Reward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

// Boosters of one kind for the inventory; opens the first slot when it is still locked.
class BoosterReward final : public Reward {
public:
    BoosterReward(int boosterId, int amount, std::shared_ptr<User::IUserService> dataService)
        : Reward(amount, std::move(dataService)), _boosterId(boosterId) {}

    int BoosterId() const { return _boosterId; }
    void ApplyRewardToPlayer() override;
    void SetBoosterService(std::shared_ptr<Boosters::IBoosterService> boosterService) {
        _boosterService = std::move(boosterService);
    }

private:
    int _boosterId;
    std::shared_ptr<Boosters::IBoosterService> _boosterService;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
