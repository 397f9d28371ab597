/*
 * Converts pointer positions from screen to world points and passes them to the shared facade,
 * which decides whether they go any further; without a facade the events are dropped.
 */
#include "game/MVC_UI/Screens/Game/Match/MatchFieldHandler.h"

#include "engine/Scene/Camera.h"
#include "engine/Scene/SceneManager.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// The camera found here may be null; ToWorld then searches again on each event.
void MatchFieldHandler::Construct(std::shared_ptr<MatchDragNDropFacade> matchDragNDropFacade) {
    _matchDragNDropFacade = std::move(matchDragNDropFacade);
    if (const Engine::Scene::Scene* scene = GetNode().GetScene()) _mainCamera = scene->Manager().MainCamera();
}

Engine::Scene::Vec2 MatchFieldHandler::ToWorld(Engine::Scene::Vec2 screen) const {
    const Engine::Scene::Camera* camera = _mainCamera.Get();
    if (camera == nullptr) {
        // The camera may come after the handler: look again.
        if (const Engine::Scene::Scene* scene = GetNode().GetScene()) camera = scene->Manager().MainCamera();
    }
    // With no camera at all the screen point is passed on unchanged.
    if (camera == nullptr) return screen;
    // Only x and y are kept, since the tiles are hit-tested in the plane.
    return camera->ScreenToWorldPoint({screen.X, screen.Y, 0.0F}).XY();
}

void MatchFieldHandler::OnPointerDown(Engine::Input::PointerEventData& e) {
    if (_matchDragNDropFacade) _matchDragNDropFacade->StartDrag(ToWorld(e.Position));
}

void MatchFieldHandler::OnPointerMove(Engine::Input::PointerEventData& e) {
    if (_matchDragNDropFacade) _matchDragNDropFacade->Dragging(ToWorld(e.Position));
}

void MatchFieldHandler::OnPointerUp(Engine::Input::PointerEventData& e) {
    if (_matchDragNDropFacade) _matchDragNDropFacade->EndDrag(ToWorld(e.Position));
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
