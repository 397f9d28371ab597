#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Animation/Animator.h"
#include "engine/UI/Graphic.h"
#include "game/Services/Rewards/Animations/RewardAnimationBase.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// A bigger flock: the limit the flock will have, and the animator's upgrade trigger.
class RewardFlockIncreaseAnimation final : public RewardAnimationBase {
public:
    void Construct(std::shared_ptr<User::IUserService> dataService) { _dataService = std::move(dataService); }

    std::type_index GetAnimationType() const override;
    // Runs before the reward is applied, so the text is the current limit plus the amount.
    Engine::Tasks::Task<void> PlayAnimation(std::shared_ptr<RewardTypes::IReward> reward) override;

    void SetNewLimitText(Engine::UI::Text* text) { _newLimitText = text; }
    // Asked at each play, so it may follow an animator component that comes and goes; null for none.
    using AnimatorSource = std::function<Engine::Animation::Animator*()>;
    void SetAnimator(AnimatorSource animator) { _animator = std::move(animator); }

    static inline const std::string _whenUpgradedAnimId = "WhenUpgraded";

private:
    Engine::Scene::ComponentRef<Engine::UI::Text> _newLimitText;
    AnimatorSource _animator;
    std::shared_ptr<User::IUserService> _dataService;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
