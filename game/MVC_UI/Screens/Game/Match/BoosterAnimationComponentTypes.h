#pragma once

#include <memory>

#include "engine/Tween/TweenManager.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// Lets view templates carry the booster shapes of a field:
// BoosterAnimatorsContainer ("animators": paths in usage-type order),
// BoosterAnimator ("animator" path, "" its own node; "highlight" path),
// OverlayHighlight and TileOverlayHighlight ("spriteRenderers": paths,
// "sortingShift").
void RegisterBoosterAnimationComponents(Engine::Scene::ComponentRegistry& registry,
                                        std::shared_ptr<Engine::Tween::TweenManager> tweens);

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
