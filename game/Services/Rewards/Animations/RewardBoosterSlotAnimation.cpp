/*
 * Ties the nested slot animation to BoosterSlotReward; it overrides nothing else here, so playback
 * is what RewardAnimationBase provides.
 */
#include "game/Services/Rewards/Animations/RewardBoosterSlotAnimation.h"

#include "game/Services/Rewards/RewardTypes/BoosterSlotReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

std::type_index RewardBoosterSlotAnimation::RewardBoosterAnimation::GetAnimationType() const {
    return typeid(RewardTypes::BoosterSlotReward);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
