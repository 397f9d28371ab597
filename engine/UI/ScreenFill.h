#pragma once

#include "engine/Scene/LayoutController.h"
#include "engine/Scene/Node.h"

namespace Engine::UI {

// Makes its rectangle cover the whole screen (the root canvas), whatever its
// parent: backgrounds and dimming veils of views that live in the safe-area
// panel reach behind a notch and across the sides of a wide screen. Without an
// art size the rectangle is the screen's; with one it is the art, centred on
// the screen, at least its own size and scaled up (aspect kept) until it covers.
class ScreenFill : public Scene::Component, public Scene::ILayoutController {
public:
    ScreenFill() { AddKinds(Scene::KIND_LAYOUT_CONTROLLER); }

    Scene::Vec2 ArtSize{0.0F, 0.0F};

    void SetLayoutHorizontal() override { Fit(); }
    void SetLayoutVertical() override { Fit(); }
    bool IsSelfController() const override { return true; }

    // The rectangle to cover the screen rectangle with, both in one space.
    static Scene::RectF Cover(const Scene::RectF& screen, Scene::Vec2 artSize);

private:
    void Fit();
};

}  // namespace Engine::UI
