/*
 * Looks up the canvas on its own node and points it at the given camera, with the plane 50 units
 * away.
 */
#include "game/MVC_UI/Components/CanvasTemplateInitializer.h"

namespace QuorvexGames::Ramfold::MVC::Components {

void CanvasTemplateInitializer::Init(Engine::Scene::Camera* mainSceneCamera) {
    _sceneCanvas = GetNode().GetComponent<Engine::Scene::Canvas>();
    Engine::Scene::Canvas* canvas = _sceneCanvas.Get();
    if (canvas == nullptr) return;
    canvas->WorldCamera = mainSceneCamera;
    canvas->PlaneDistance = PLANE_DISTANCE;
}

}  // namespace QuorvexGames::Ramfold::MVC::Components
