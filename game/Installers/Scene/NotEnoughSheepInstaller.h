#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

// The not-enough-sheep popup on the main scene's canvas: single and eager, in the
// UI loader's registration order where the scene's installer calls it.
void InstallNotEnoughSheep(Engine::DI::DiContainer& container, Engine::Scene::NodeRef canvas);

}  // namespace QuorvexGames::Ramfold::Installers::Scene
