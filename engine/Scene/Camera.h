#pragma once

#include "engine/Render/IRenderer.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {

// An orthographic camera on a plain node: it looks down -z at its node's x and
// y, OrthographicSize world units from the centre to the top edge. Screen
// points are output pixels with the origin bottom-left (y up), as pointer
// events carry them; z is kept as depth and ignored.
class Camera : public Component {
public:
    float OrthographicSize = 5.0F;
    Render::Color Background{0.0F, 0.0F, 0.0F, 1.0F};

    // Output pixels of the frame; set by the scene manager.
    Vec2 ScreenSize() const;
    float PixelsPerUnit() const;
    Affine2D ScreenFromWorld() const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Visible world rectangle.
    RectF ViewRect() const;
};

}  // namespace Engine::Scene
