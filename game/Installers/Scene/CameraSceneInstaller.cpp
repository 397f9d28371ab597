/*
 * Binds a shared holder with a weak reference to the camera pointer the installer was given.
 */
#include "game/Installers/Scene/CameraSceneInstaller.h"

#include <memory>

namespace QuorvexGames::Ramfold::Installers::Scene {

void CameraSceneInstaller::InstallBindings(Engine::DI::DiContainer& container) {
    container.BindInstance(std::make_shared<SceneCamera>(SceneCamera{_mainSceneCamera}));
}

}  // namespace QuorvexGames::Ramfold::Installers::Scene
