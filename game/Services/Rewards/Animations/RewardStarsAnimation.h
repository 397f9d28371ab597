#pragma once

#include <vector>

#include "game/Services/Rewards/Animations/RewardAnimationBase.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// The stars earned: one star object per star, shown as long as that many stars take.
class RewardStarsAnimation final : public RewardAnimationBase {
public:
    std::type_index GetAnimationType() const override;
    Engine::Tasks::Task<void> PlayAnimation(std::shared_ptr<RewardTypes::IReward> reward) override;

    void SetStarDurations(float one, float two, float three) {
        _oneStarDuration = one;
        _twoStarDuration = two;
        _threeStarDuration = three;
    }
    void SetStars(const std::vector<Engine::Scene::Node*>& stars);
    // The wait of that many stars in seconds; amounts other than 1 to 3 take `_duration`.
    float DurationOf(int amount) const;

private:
    float _oneStarDuration = 1.0F;
    float _twoStarDuration = 1.0F;
    float _threeStarDuration = 1.0F;
    std::vector<Engine::Scene::NodeRef> _stars;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
