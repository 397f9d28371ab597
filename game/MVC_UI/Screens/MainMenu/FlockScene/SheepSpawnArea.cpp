/*
 * Converts points between the spawn rectangle's space and the flock's world by way of the space
 * both nodes' transforms lead to. Nodes are looked up on each call, so a layout change shows at
 * once.
 */
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepSpawnArea.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

using Engine::Scene::RectF;
using Engine::Scene::Vec2;

RectF SheepSpawnArea::Rect() const {
    const auto* area = _area.Get();
    return area != nullptr ? area->LocalRect() : RectF{};
}

Vec2 SheepSpawnArea::LocalToWorld(Vec2 local) const {
    const auto* area = _area.Get();
    const auto* world = _world.Get();
    // Without both nodes the point comes back unconverted; IsBorderValid tells the cases apart.
    if (area == nullptr || world == nullptr) return local;
    return world->InverseTransformPoint(area->TransformPoint(local));
}

Vec2 SheepSpawnArea::WorldToLocal(Vec2 point) const {
    const auto* area = _area.Get();
    const auto* world = _world.Get();
    if (area == nullptr || world == nullptr) return point;
    return area->InverseTransformPoint(world->TransformPoint(point));
}

// Each corner is converted separately, so the area's own scale or rotation is kept.
void SheepSpawnArea::GetWorldCorners(Vec2 (&corners)[4]) const {
    const RectF r = Rect();
    corners[0] = LocalToWorld({r.X, r.Y});
    corners[1] = LocalToWorld({r.X, r.YMax()});
    corners[2] = LocalToWorld({r.XMax(), r.YMax()});
    corners[3] = LocalToWorld({r.XMax(), r.Y});
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene
