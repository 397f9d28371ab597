/*
 * Writes the won amount on the coin label, so 50 reads "+50", then hands the reward to the base
 * class for playback.
 */
#include "game/Services/Rewards/Animations/RewardCoinsAnimation.h"

#include <string>
#include <utility>

#include "game/Services/Rewards/RewardTypes/CoinsReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

std::type_index RewardCoinsAnimation::GetAnimationType() const { return typeid(RewardTypes::CoinsReward); }

Engine::Tasks::Task<void> RewardCoinsAnimation::PlayAnimation(std::shared_ptr<RewardTypes::IReward> reward) {
    if (auto* text = _coinsRewardAmountText.Get(); text != nullptr && reward) {
        text->SetText("+" + std::to_string(reward->Amount()));
    }
    // The label has to be written before this, since the move leaves reward empty.
    auto play = RewardAnimationBase::PlayAnimation(std::move(reward));
    co_await std::move(play);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
