/*
 * Raises the energy wallet's limit by the amount, so a limit of 5 and an amount of 2 give 7.
 */
#include "game/Services/Rewards/RewardTypes/FlockIncreaseReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

void FlockIncreaseReward::ApplyRewardToPlayer() {
    const auto profile = Profile("FlockIncreaseReward");
    if (!profile || !profile->Energy()) return;
    const auto flock = profile->Energy();
    flock->SetNewLimit(flock->GetLimit() + _amount);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
