#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

// The main scene's level-up: the four popups, single and eager on the scene's canvas in the UI
// loader's order (default, gifted booster, farm upgrade, booster slot), the launcher that opens
// them, the level-up icon table the level bar shows and the builder of the popups' rows and
// booster animations.
void InstallLevelUp(Engine::DI::DiContainer& container, Engine::Scene::NodeRef canvas);

}  // namespace QuorvexGames::Ramfold::Installers::Scene
