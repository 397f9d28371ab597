#pragma once

#include <memory>
#include <string_view>

#include "game/Services/Rewards/RewardTypes/IReward.h"
#include "game/Services/User/Data/IUserProfile.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

// What every reward class holds: the amount and the user service it writes to.
class Reward : public IReward {
public:
    Reward(int amount, std::shared_ptr<User::IUserService> dataService)
        : _amount(amount), _dataService(std::move(dataService)) {}

    int Amount() const override { return _amount; }
    void UpdateRewardAmount(int newAmount) override { _amount = newAmount; }

protected:
    // The profile to change; null (logged) before the user record exists.
    std::shared_ptr<User::Data::IUserProfile> Profile(std::string_view rewardName) const;

    int _amount;
    std::shared_ptr<User::IUserService> _dataService;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
