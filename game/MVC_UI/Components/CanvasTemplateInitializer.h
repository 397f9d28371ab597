#pragma once

#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::MVC::Components {

// On a camera-space canvas: draws the canvas through the main scene's camera.
class CanvasTemplateInitializer : public Engine::Scene::Component {
public:
    static constexpr float PLANE_DISTANCE = 50.0F;

    // Called with the scene's camera once the canvas exists; nothing without a canvas.
    void Init(Engine::Scene::Camera* mainSceneCamera);

private:
    Engine::Scene::ComponentRef<Engine::Scene::Canvas> _sceneCanvas;
};

}  // namespace QuorvexGames::Ramfold::MVC::Components
