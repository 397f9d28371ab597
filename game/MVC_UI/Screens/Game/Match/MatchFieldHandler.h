#pragma once

#include <memory>

#include "engine/Input/PointerEvents.h"
#include "engine/Scene/Node.h"
#include "game/MVC_UI/Screens/Game/Match/MatchDragNDropFacade.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// The match area's pointer: every press, move and release becomes a world point
// (through the main camera, at depth 0) for the drag-and-drop facade.
class MatchFieldHandler : public Engine::Scene::Component,
                          public Engine::Input::IPointerDownHandler,
                          public Engine::Input::IPointerMoveHandler,
                          public Engine::Input::IPointerUpHandler {
public:
    void Construct(std::shared_ptr<MatchDragNDropFacade> matchDragNDropFacade);

    void OnPointerDown(Engine::Input::PointerEventData& e) override;
    void OnPointerMove(Engine::Input::PointerEventData& e) override;
    void OnPointerUp(Engine::Input::PointerEventData& e) override;

    Engine::Scene::Vec2 ToWorld(Engine::Scene::Vec2 screen) const;

private:
    std::shared_ptr<MatchDragNDropFacade> _matchDragNDropFacade;
    Engine::Scene::ComponentRef<Engine::Scene::Camera> _mainCamera;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
