#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader {

// Lets view templates name UserHeaderView and UserHeaderController ("headerViewType":
// "MainMenu" or "Shop"; the controller takes the UserHeaderView of its own node).
void RegisterUserHeaderComponents(Engine::Scene::ComponentRegistry& registry);

// Hands the headers under root (inactive ones too) their services from the container;
// each then starts its own initialisation. Without the user service, configuration
// service, asset loader or avatar list it is an error line, and the header stays idle.
void InjectUserHeaders(Engine::Scene::Node& root, Engine::DI::DiContainer& container);

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader
