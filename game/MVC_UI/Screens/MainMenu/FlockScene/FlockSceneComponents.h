#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

// Template types: SheepFlockSpawner ("spawnArea" and "flock": node paths) and
// SheepView ("transitionAnimationDelay", "restState", "sounds": [{"state", "soundId"}];
// the Animator on its own node).
void RegisterFlockSceneComponents(Engine::Scene::ComponentRegistry& registry);

// Hands the flock spawners under root their services and their sheep group; the pool
// of sheep is built here, under the group. A container without the flock's bindings is
// an error line, and the meadow stays empty.
void InjectFlockScene(Engine::Scene::Node& root, Engine::DI::DiContainer& container);

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene
