#pragma once

#include <memory>

#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Configs/Interfaces/IReward.h"
#include "game/Services/Configs/Interfaces/RewardTypeId.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Rewards/RewardTypes/IReward.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Rewards {

// Turns configured rewards into reward objects.
class RewardFabric {
public:
    RewardFabric(std::shared_ptr<User::IUserService> dataService,
                 std::shared_ptr<Boosters::IBoosterService> boosterService,
                 std::shared_ptr<LevelStars::ILevelService> levelService = nullptr)
        : _dataService(std::move(dataService)),
          _boosterService(std::move(boosterService)),
          _levelService(std::move(levelService)) {}

    // Stars become a StarsReward with the level service, as the configuration
    // adapters accept them. Throws std::out_of_range for a type outside Coins..Stars.
    std::shared_ptr<RewardTypes::IReward> GetRewardInstance(const Configs::IReward& rewardData) const;
    // Booster id of a booster reward type; std::out_of_range naming "rewardTypeId" otherwise.
    static int GetBoosterIdFromRewardType(Configs::RewardTypeId rewardTypeId);

private:
    std::shared_ptr<User::IUserService> _dataService;
    std::shared_ptr<Boosters::IBoosterService> _boosterService;
    std::shared_ptr<LevelStars::ILevelService> _levelService;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards
