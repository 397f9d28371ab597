/*
 * Adds sheep to the profile's energy wallet; zero and negative amounts return early and leave it
 * unchanged.
 */
#include "game/Services/Rewards/RewardTypes/EnergyReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

void EnergyReward::ApplyRewardToPlayer() {
    if (_amount <= 0) return;
    const auto profile = Profile("EnergyReward");
    if (profile && profile->Energy()) profile->Energy()->TryAdd(_amount);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
