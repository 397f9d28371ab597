/*
 * Follows the chain from user service to user data to profile, treating a null at each stage as no
 * profile.
 */
#include "game/Services/Rewards/RewardTypes/Reward.h"

#include <string>

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

std::shared_ptr<User::Data::IUserProfile> Reward::Profile(std::string_view rewardName) const {
    const auto data = _dataService ? _dataService->GetData() : nullptr;
    auto profile = data ? data->Profile() : nullptr;
    if (!profile) {
        DebugManager::WriteError(std::string(rewardName) + " of " + std::to_string(_amount) +
                                 " cannot be applied: there is no user profile");
    }
    // Still null after the error above, so a caller must test it before use.
    return profile;
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
