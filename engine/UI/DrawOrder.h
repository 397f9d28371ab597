#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Render/IRenderer.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Scene/SpriteRenderer.h"
#include "engine/UI/Graphic.h"

namespace Engine::UI {

// One step of a frame, in draw order.
struct DrawItem {
    enum class Kind { Graphic, Sprite, PushClip, PopClip };
    Kind What = Kind::Graphic;
    Scene::Node* NodePtr = nullptr;
    UI::Graphic* GraphicPtr = nullptr;
    Scene::SpriteRenderer* SpritePtr = nullptr;
    Scene::Canvas* CanvasPtr = nullptr;  // the sorting root it is drawn with
    Affine2D ScreenFromLocal;         // output pixels, y up
    float Alpha = 1.0F;
    Vec2 Size;  // the node's rect size (Graphic)
    bool BlocksRaycasts = true;
    bool Clipped = false;
    RectF Clip;  // output pixels, y up (PushClip: the rectangle pushed)
};

// Every canvas (by sorting layer, sorting order, creation) and every world
// sprite of the loaded scenes; a canvas's subtree depth first in child order.
// Drawing walks it forwards and hit testing backwards, so they agree.
void BuildDrawOrder(const Scene::SceneManager& scenes, std::vector<DrawItem>& out);

struct RaycastHit {
    Scene::Node* HitNode = nullptr;
    UI::Graphic* HitGraphic = nullptr;
    Scene::Camera* EventCamera = nullptr;  // of the canvas hit; none for overlay canvases
    explicit operator bool() const { return HitNode != nullptr; }
};

// The top-most raycast target under a point (output pixels, y up).
RaycastHit Raycast(const std::vector<DrawItem>& order, Vec2 screenPoint);
RaycastHit Raycast(const Scene::SceneManager& scenes, Vec2 screenPoint);

// A screen point (y up) in a node's local space, through its canvas (or the main camera).
Vec2 ScreenToLocal(const Scene::Node& node, Vec2 screenPoint);
// The node's rectangle centre in output pixels (y up).
Vec2 LocalToScreen(const Scene::Node& node, Vec2 localPoint);
Affine2D ScreenFromLocal(const Scene::Node& node);

// The same order as BuildDrawOrder, kept between frames: which items are drawn
// and in which order is collected again only when the hierarchy version moved
// (sorting changes move it too); placements, alpha and clips are worked out
// on every call.
class DrawOrderCache {
public:
    DrawOrderCache();
    ~DrawOrderCache();
    DrawOrderCache(const DrawOrderCache&) = delete;
    DrawOrderCache& operator=(const DrawOrderCache&) = delete;

    const std::vector<DrawItem>& Build(const Scene::SceneManager& scenes);
    const std::vector<DrawItem>& Items() const { return _items; }
    // Times the order was collected from the hierarchy.
    std::uint64_t Rebuilds() const { return _rebuilds; }

private:
    struct Plan;
    void Collect(const Scene::SceneManager& scenes);
    bool Stale(const Scene::SceneManager& scenes) const;

    std::unique_ptr<Plan> _plan;
    std::vector<DrawItem> _items;
    const Scene::SceneManager* _scenes = nullptr;
    std::uint64_t _version = 0;
    std::uint64_t _rebuilds = 0;
};

// Layout measures texts with the renderer that draws them.
Scene::TextMeasurer MeasureTextWith(Render::IRenderer& renderer);

// Draws a frame: sets the scenes' screen size from the renderer, runs the
// layout pass, clears to the main camera's background and draws.
//
// Record and Present split that in two, so a caller pays for drawing only when
// it must: Record does the layout and notes the frame's calls without drawing,
// Present draws the noted frame unless the renderer already shows exactly it.
class FrameDrawer {
public:
    struct Stats {
        int Graphics = 0;
        int Sprites = 0;
        int Clips = 0;
    };
    FrameDrawer();
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    Stats Draw(Scene::SceneManager& scenes, Render::IRenderer& renderer);
    // The layout pass and the frame's calls noted; texts are measured with `renderer`.
    Stats Record(Scene::SceneManager& scenes, Render::IRenderer& renderer);
    // Draws the last recorded frame into `renderer` when it differs from what
    // Present last drew there (or always with `evenIfUnchanged`); true when it drew.
    bool Present(Render::IRenderer& renderer, bool evenIfUnchanged = false);
    // The last recorded frame is not the one last presented.
    bool Changed() const;
    // The order the last frame was drawn in.
    const std::vector<DrawItem>& LastOrder() const { return _order.Items(); }
    const DrawOrderCache& Order() const { return _order; }

private:
    struct Frames;
    Stats DrawItems(Scene::SceneManager& scenes, Render::IRenderer& renderer);
    DrawOrderCache _order;
    std::unique_ptr<Frames> _frames;
};

}  // namespace Engine::UI
