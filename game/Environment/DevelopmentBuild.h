#pragma once

#include <functional>

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::Environment {

// What a Dev executable adds to the game. Its main hands this over before the game starts; a
// Prod executable never does, so the game library itself holds nothing for development and a
// Dev executable reuses it as it is.
struct DevelopmentBuild {
    // Binds the development screens in the main scene's container, on the scene's canvas.
    std::function<void(Engine::DI::DiContainer&, Engine::Scene::NodeRef canvas)> BindMainScene;
    // Sets up the development widgets of the main menu's view once it is made.
    std::function<void(Engine::Scene::Node& mainMenuView, Engine::DI::DiContainer&)> SetUpMainMenu;
};

// Once, before the game starts; the build then counts as a Dev build.
void RegisterDevelopmentBuild(DevelopmentBuild build);
// Null unless a Dev executable registered itself.
const DevelopmentBuild* GetDevelopmentBuild();

}  // namespace QuorvexGames::Ramfold::Environment
