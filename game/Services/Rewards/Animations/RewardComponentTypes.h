#pragma once

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// Lets view templates name the reward presentation components:
// RewardAnimationLauncher, RewardCoinsAnimation, RewardStarsAnimation,
// RewardBoosterAnimation, RewardBoosterSlotAnimation, RewardFlockIncreaseAnimation,
// BoosterAnimation and RewardItem. Node fields are paths from the component's node.
void RegisterRewardComponents(Engine::Scene::ComponentRegistry& registry);

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
