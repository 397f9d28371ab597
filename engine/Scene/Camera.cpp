/*
 * Converts between world units and output pixels for an orthographic view. ScreenFromWorld builds
 * the one matrix, and the point conversions and ViewRect use it or its inverse, so they agree with
 * each other.
 */
#include "engine/Scene/Camera.h"

#include "engine/Scene/SceneManager.h"

namespace Engine::Scene {

Vec2 Camera::ScreenSize() const {
    const Scene* scene = GetNode().GetScene();
    return scene != nullptr ? scene->Manager().ScreenSize() : Vec2{1080.0F, 1920.0F};
}

float Camera::PixelsPerUnit() const {
    // A zero or negative size counts as 1, which avoids dividing by zero. Size 5 on a 1920 high
    // screen gives 192 pixels per unit.
    const float size = OrthographicSize > 0.0F ? OrthographicSize : 1.0F;
    return ScreenSize().Y / (2.0F * size);
}

Affine2D Camera::ScreenFromWorld() const {
    const Vec2 screen = ScreenSize();
    const float k = PixelsPerUnit();
    const Vec3 p = GetNode().Position();
    return Affine2D::Translate(screen * 0.5F) * Affine2D::Scale({k, k}) * Affine2D::Translate({-p.X, -p.Y});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 s = ScreenFromWorld().Apply(world.XY());
    return {s.X, s.Y, world.Z - GetNode().Position().Z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 w = ScreenFromWorld().Inverse().Apply(screen.XY());
    return {w.X, w.Y, GetNode().Position().Z + screen.Z};
}

RectF Camera::ViewRect() const {
    const Vec2 screen = ScreenSize();
    const Affine2D inv = ScreenFromWorld().Inverse();
    // Two opposite corners are enough because the matrix only moves and scales, never turns.
    const Vec2 a = inv.Apply({0.0F, 0.0F});
    const Vec2 b = inv.Apply(screen);
    return {a.X, a.Y, b.X - a.X, b.Y - a.Y};
}

}  // namespace Engine::Scene
