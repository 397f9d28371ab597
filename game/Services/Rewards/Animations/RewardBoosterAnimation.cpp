/*
 * Prepares the picture and amount of a booster reward, then lets the base class show the object
 * for its duration. The catalogue supplies the logo by booster id.
 */
#include "game/Services/Rewards/Animations/RewardBoosterAnimation.h"

#include <string>
#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// The launcher compares this with the reward's exact class.
std::type_index RewardBoosterAnimation::GetAnimationType() const { return typeid(RewardTypes::BoosterReward); }

Engine::Tasks::Task<void> RewardBoosterAnimation::PlayAnimation(std::shared_ptr<RewardTypes::IReward> reward) {
    if (const auto* booster = dynamic_cast<const RewardTypes::BoosterReward*>(reward.get())) {
        const auto* info = _boostersData ? _boostersData->GetBoosterByID(booster->BoosterId()) : nullptr;
        if (info == nullptr) {
            // Showing the previous booster's logo would announce the wrong booster.
            DebugManager::WriteError("[RewardBoosterAnimation] : There is no booster info for booster ID = " +
                                     std::to_string(booster->BoosterId()));
            // Pauses for the default second with the object still hidden, so the reward sequence
            // keeps its rhythm.
            auto wait = Wait(DEFAULT_ANIMATION_MILLISECONDS_DELAY);
            co_await std::move(wait);
            co_return;
        }
        if (auto* animation = _oneBoosterAnimation.Get()) {
            animation->SetBoosterAmount(booster->Amount());
            animation->SetBoosterImage(info->Logo);
        }
    }
    // Runs after the amount and logo are set, so the object does not appear with the previous
    // booster's values. The reward is moved away here, and booster must not be used afterwards.
    auto play = RewardAnimationBase::PlayAnimation(std::move(reward));
    co_await std::move(play);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
