#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars {

// Lets view templates name LevelStarsView, LevelStarsController (which takes the view of its own
// node) and Star.
void RegisterLevelStarsComponents(Engine::Scene::ComponentRegistry& registry);

// Hands the level bars and stars under root their services; each bar then starts itself. A
// service the container lacks is an error line, and that bar stays idle.
void InjectLevelStars(Engine::Scene::Node& root, Engine::DI::DiContainer& container);

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars
