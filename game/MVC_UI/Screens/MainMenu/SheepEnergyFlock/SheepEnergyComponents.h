#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

// Lets view templates name SheepEnergyView and SheepEnergyController (which
// takes the SheepEnergyView of its own node).
void RegisterSheepEnergyComponents(Engine::Scene::ComponentRegistry& registry);

// Hands the flock panels under root (inactive ones too) their services from the
// container; each then starts its own initialisation. Without the user service
// it is an error line, and the panel stays idle.
void InjectSheepEnergyPanels(Engine::Scene::Node& root, Engine::DI::DiContainer& container);

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
