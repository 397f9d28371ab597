#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Camera.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

// The scene's camera as the container hands it out: a weak reference, since the
// camera belongs to its node.
struct SceneCamera {
    Engine::Scene::ComponentRef<Engine::Scene::Camera> Camera;
};

// Binds the camera the canvases are drawn through.
class CameraSceneInstaller final : public Engine::DI::IInstaller {
public:
    explicit CameraSceneInstaller(Engine::Scene::Camera* mainSceneCamera) : _mainSceneCamera(mainSceneCamera) {}
    void InstallBindings(Engine::DI::DiContainer& container) override;

private:
    Engine::Scene::Camera* _mainSceneCamera;
};

}  // namespace QuorvexGames::Ramfold::Installers::Scene
