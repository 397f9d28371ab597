#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

// Lets view templates name the main menu's components: MenuBottomView and
// MenuBottomController (which takes the MenuBottomView of its own node), and the
// user header's types.
void RegisterMainMenuComponents(Engine::Scene::ComponentRegistry& registry);

// Hands the main menu's components under root (inactive ones too) their
// services from the container; each then starts its own initialisation. A
// service the container lacks is an error line, and that component stays idle.
void InjectMainMenuComponents(Engine::Scene::Node& root, Engine::DI::DiContainer& container);

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
