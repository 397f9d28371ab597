#pragma once

#include <memory>
#include <vector>

#include "engine/Scene/Node.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Services/Rewards/Animations/RewardAnimationBase.h"
#include "game/Services/Rewards/IRewardAnimationLauncher.h"
#include "game/Services/Rewards/IRewardService.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// Plays the animation of each reward the reward service applies. Registers with
// the service on Construct and unregisters when destroyed.
class RewardAnimationLauncher final : public Engine::Scene::Component {
public:
    void Construct(std::shared_ptr<IRewardService> rewardService);
    Engine::Tasks::Task<void> PerformAnimation(std::shared_ptr<RewardTypes::IReward> reward);

    void SetRewardAnimations(const std::vector<RewardAnimationBase*>& animations);

    static constexpr int _defaultAnimationMillisecondsDelay = DEFAULT_ANIMATION_MILLISECONDS_DELAY;

protected:
    void OnDestroy() override;

private:
    class Registration;

    std::vector<Engine::Scene::ComponentRef<RewardAnimationBase>> _rewardAnimations;
    std::shared_ptr<IRewardService> _rewardService;
    std::shared_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
    // What the service holds (weakly): the component itself belongs to its node.
    std::shared_ptr<IRewardAnimationLauncher> _registration;
};

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
