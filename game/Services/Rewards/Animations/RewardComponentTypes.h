#pragma once

#include "engine/Scene/ComponentRegistry.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// Lets view templates name the reward presentation components:
// RewardAnimationLauncher, RewardCoinsAnimation, RewardStarsAnimation,
// RewardBoosterAnimation, RewardBoosterSlotAnimation, RewardFlockIncreaseAnimation,
// BoosterAnimation and RewardItem. Node fields are paths from the component's node.
void RegisterRewardComponents(Engine::Scene::ComponentRegistry& registry);

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
