#pragma once

#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

// The rectangle the sheep are placed and walk in. The flock's world is the
// space of the group node the sheep hang under (scaled so that a world unit is
// a fraction of a sheep); the rectangle's own space has its pivot at the origin.
class SheepSpawnArea {
public:
    SheepSpawnArea() = default;
    SheepSpawnArea(Engine::Scene::NodeRef area, Engine::Scene::NodeRef world)
        : _area(std::move(area)), _world(std::move(world)) {}

    // False while the rectangle has no width (layout not done yet) or its nodes are gone.
    bool IsBorderValid() const { return _area.Get() != nullptr && _world.Get() != nullptr && Rect().Width > 0.0F; }
    Engine::Scene::RectF Rect() const;
    Engine::Scene::Vec2 LocalToWorld(Engine::Scene::Vec2 local) const;
    Engine::Scene::Vec2 WorldToLocal(Engine::Scene::Vec2 world) const;
    // Lower left, upper left, upper right, lower right, in the flock's world.
    void GetWorldCorners(Engine::Scene::Vec2 (&corners)[4]) const;

private:
    Engine::Scene::NodeRef _area;
    Engine::Scene::NodeRef _world;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene
