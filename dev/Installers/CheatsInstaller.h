#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::Installers::Dev {

// Binds the cheats popup in the main scene's container, on the scene's canvas.
void BindCheats(Engine::DI::DiContainer& container, Engine::Scene::NodeRef canvas);

// Turns the main menu's hidden "CheatsPanel" node into the three-tap target and shows it.
// A menu without the node, or a container without the UI loader, is an error line.
void SetUpCheatsPanel(Engine::Scene::Node& mainMenuView, Engine::DI::DiContainer& container);

// Hands both to the game; called by a Dev executable's main before the game starts.
void RegisterCheats();

}  // namespace QuorvexGames::Ramfold::Installers::Dev
