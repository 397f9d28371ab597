/*
 * Adds the amount to the profile's coins wallet, and does nothing if profile or wallet is missing.
 */
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {

void CoinsReward::ApplyRewardToPlayer() {
    const auto profile = Profile("CoinsReward");
    if (profile && profile->Coins()) profile->Coins()->TryAdd(_amount);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
