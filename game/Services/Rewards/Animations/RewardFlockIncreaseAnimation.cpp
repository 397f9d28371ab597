/*
 * Shows the limit the flock will reach, fires the upgrade trigger and keeps the animation object
 * visible for the set duration. It overrides the base playback completely, so it switches the
 * object on and off itself.
 */
#include "game/Services/Rewards/Animations/RewardFlockIncreaseAnimation.h"

#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/Services/Rewards/RewardTypes/FlockIncreaseReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

std::type_index RewardFlockIncreaseAnimation::GetAnimationType() const {
    return typeid(RewardTypes::FlockIncreaseReward);
}

Engine::Tasks::Task<void> RewardFlockIncreaseAnimation::PlayAnimation(std::shared_ptr<RewardTypes::IReward> reward) {
    // Taken before the wait, because the component may be destroyed while the coroutine is
    // suspended.
    const auto life = Life();
    // Each step down to the flock tolerates null, so missing user data costs only the text and an
    // error line; the animation still plays.
    const auto data = _dataService ? _dataService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    const auto flock = profile ? profile->Energy() : nullptr;
    if (auto* text = _newLimitText.Get()) {
        if (flock && reward) {
            // With a limit of 10 and a reward of 5 the text reads "15".
            text->SetText(std::to_string(flock->GetLimit() + reward->Amount()));
        } else {
            DebugManager::WriteError("[RewardFlockIncreaseAnimation] : There is no flock to show the new limit of");
        }
    }
    SetObjectActive(true);
    if (auto* animator = _animator ? _animator() : nullptr) animator->SetTrigger(_whenUpgradedAnimId);
    auto wait = Wait(CoreUtilities::TimeUtils::ToMilliseconds(_duration));
    co_await std::move(wait);
    // After the wait members may be touched only if the component still lives.
    if (!life.expired()) SetObjectActive(false);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
