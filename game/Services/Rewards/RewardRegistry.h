#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/Services/Rewards/RewardTypes/IReward.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Rewards {

// The reward classes by their saved full names. Those names are the save format:
// renaming a class here would orphan every pending reward on the players' devices.
class RewardRegistry {
public:
    static constexpr std::string_view NAMESPACE_PREFIX = "QuorvexGames.Ramfold.Services.Rewards.RewardTypes.";

    // A bare reward (no level or booster service yet); null for a name no class has.
    // `id` is used by BoosterReward only.
    static std::shared_ptr<RewardTypes::IReward> Create(std::string_view fullName, int id, int amount,
                                                        std::shared_ptr<User::IUserService> dataService);
    // The saved name of the reward's class; none for a class that is not registered.
    static std::optional<std::string> FullNameOf(const RewardTypes::IReward& reward);
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards
