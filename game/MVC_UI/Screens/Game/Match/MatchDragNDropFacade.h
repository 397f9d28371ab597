#pragma once

#include "engine/Reactive/Event.h"
#include "engine/Scene/Math.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// The single relay of the match area's pointer: down, move and up arrive as
// world points and are raised to the field views and the in-match booster
// slots. A booster animation switches it off so that no shot or drag slips
// in while the animation plays. One instance per main scene. Main thread only.
class MatchDragNDropFacade {
public:
    bool IsActive = true;

    Engine::Reactive::Event<Engine::Scene::Vec2> DragStart;
    Engine::Reactive::Event<Engine::Scene::Vec2> Drag;
    Engine::Reactive::Event<Engine::Scene::Vec2> DragEnd;

    void StartDrag(Engine::Scene::Vec2 worldPoint) const {
        if (IsActive) DragStart.Raise(worldPoint);
    }
    void Dragging(Engine::Scene::Vec2 worldPoint) const {
        if (IsActive) Drag.Raise(worldPoint);
    }
    void EndDrag(Engine::Scene::Vec2 worldPoint) const {
        if (IsActive) DragEnd.Raise(worldPoint);
    }
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
