#pragma once

#include "engine/UI/AnimationServices.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace Engine::UI {

// Template types "Animator" {"controller": key} and "ParticleSystem" {"sprite",
// "color", "burstCount", "lifetime": [min, max], "startSpeed", "startSize",
// "startColorMin", "startColorMax", "direction", "spread", "shapeRadius",
// "gravity": [x, y], "drag", "fadeOut", "collisionRect": [x, y, w, h],
// "dieOnCollision", "playOnEnable", "seed"}.
void RegisterAnimationComponents(Scene::ComponentRegistry& registry, const AnimationServices& services);

}  // namespace Engine::UI
