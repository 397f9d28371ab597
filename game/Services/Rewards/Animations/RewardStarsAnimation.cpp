/*
 * Lights as many star objects as were earned and shows the animation object for a time that
 * depends on that number. It replaces the base playback, so it also hides the object at the end.
 */
#include "game/Services/Rewards/Animations/RewardStarsAnimation.h"

#include <utility>

#include "game/CoreUtilities/TimeUtils.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

std::type_index RewardStarsAnimation::GetAnimationType() const { return typeid(RewardTypes::StarsReward); }

void RewardStarsAnimation::SetStars(const std::vector<Engine::Scene::Node*>& stars) {
    _stars.clear();
    for (auto* star : stars) _stars.emplace_back(star);
}

float RewardStarsAnimation::DurationOf(int amount) const {
    switch (amount) {
        case 1: return _oneStarDuration;
        case 2: return _twoStarDuration;
        case 3: return _threeStarDuration;
        default: return _duration;
    }
}

Engine::Tasks::Task<void> RewardStarsAnimation::PlayAnimation(std::shared_ptr<RewardTypes::IReward> reward) {
    const auto life = Life();
    // A null reward counts as 0 stars: each star is switched off and the wait is the general
    // _duration.
    const int amount = reward ? reward->Amount() : 0;
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        // For an amount of 2, indexes 0 and 1 go on and index 2 goes off. Stars whose node is gone
        // are skipped.
        if (auto* star = _stars[i].Live()) star->SetActive(static_cast<int>(i) < amount);
    }
    SetObjectActive(true);
    auto wait = Wait(CoreUtilities::TimeUtils::ToMilliseconds(DurationOf(amount)));
    co_await std::move(wait);
    // The component may have been destroyed during the wait, so its members are off limits once
    // life has expired.
    if (!life.expired()) SetObjectActive(false);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
