#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"
#include "game/Services/UILoader/ControllerType.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

// The settings popup on the main scene's canvas, single and eager.
class SettingsPopupInstaller {
public:
    static void Install(Engine::DI::DiContainer& container, Engine::Scene::NodeRef canvas);
    // How the screens that hide it (the game-over popup) ask the UI loader for it.
    static Services::UILoader::ControllerType PopupType();
};

}  // namespace QuorvexGames::Ramfold::Installers::Scene
