/*
 * Finds the reward animations and launchers below a scene node and gives them the services they
 * need from the container. Animations come before launchers, so that they are ready when the
 * reward service can first call on them.
 */
#include "game/Services/Rewards/Animations/RewardAnimationsInjection.h"

#include <vector>

#include "game/Services/Rewards/Animations/RewardAnimationLauncher.h"
#include "game/Services/Rewards/Animations/RewardBoosterAnimation.h"
#include "game/Services/Rewards/Animations/RewardFlockIncreaseAnimation.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

void InjectRewardAnimations(Engine::Scene::Node& root, Engine::DI::DiContainer& container) {
    std::vector<RewardBoosterAnimation*> boosters;
    root.GetComponentsInChildren(boosters, true);
    // The catalogue is resolved only when some component needs it, so a scene without booster
    // animations works without that binding. The two blocks below follow the same rule.
    if (!boosters.empty()) {
        const auto catalogue = container.Resolve<RewardBoosterAnimation::BoostersData>();
        for (auto* booster : boosters) booster->Construct(catalogue);
    }
    std::vector<RewardFlockIncreaseAnimation*> flocks;
    root.GetComponentsInChildren(flocks, true);
    if (!flocks.empty()) {
        const auto users = container.Resolve<User::IUserService>();
        for (auto* flock : flocks) flock->Construct(users);
    }
    // Last: from here on the reward service plays through the launcher.
    std::vector<RewardAnimationLauncher*> launchers;
    // Passing true includes inactive nodes, which would otherwise stay without their services when
    // activated later.
    root.GetComponentsInChildren(launchers, true);
    if (!launchers.empty()) {
        const auto rewards = container.Resolve<IRewardService>();
        for (auto* launcher : launchers) launcher->Construct(rewards);
    }
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
