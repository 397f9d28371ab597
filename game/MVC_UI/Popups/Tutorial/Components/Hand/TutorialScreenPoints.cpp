/*
 * Converts between scene nodes, the main camera's world and screen pixels, so that a hand on a
 * canvas can be laid over a target drawn elsewhere. ScreenRect measures the target, and
 * PlaceAtScreenPoint takes a screen point back into canvas space through CanvasWorldAt.
 */
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/TutorialScreenPoints.h"

#include <string>

#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Scene/SpriteRenderer.h"
#include "engine/UI/DrawOrder.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand {

using Engine::Scene::Node;
using Engine::Scene::RectF;
using Engine::Scene::Vec2;
using Engine::Scene::Vec3;

namespace {

const Engine::Scene::SceneManager* ManagerOf(const Node& node) {
    const Engine::Scene::Scene* scene = node.GetScene();
    return scene != nullptr ? &scene->Manager() : nullptr;
}

}  // namespace

// The node only gives access to its scene manager; the search is not limited to its children. A
// node outside a scene finds nothing.
const Node* FindSceneNode(const Node& from, std::string_view path) {
    const Engine::Scene::SceneManager* scenes = ManagerOf(from);
    if (scenes == nullptr || path.empty()) return nullptr;
    return scenes->FindIndexedNode(path);
}

RectF ScreenRect(const Node& node) {
    const Node* measured = &node;
    RectF local;
    if (node.IsRect()) {
        local = node.LocalRect();
    } else if (const auto* sprite = node.GetComponentInChildren<Engine::Scene::SpriteRenderer>();
               sprite != nullptr && sprite->Size.X > 0.0F && sprite->Size.Y > 0.0F) {
        // A world-space object (a field tile) is as large as the sprite it shows: a point
        // would leave the hand's opening closed over its own target.
        measured = &sprite->GetNode();
        // The rectangle is centred on the sprite's node: a size of 2 by 1 gives x from -1 to 1 and
        // y from -0.5 to 0.5.
        local = {-sprite->Size.X * 0.5F, -sprite->Size.Y * 0.5F, sprite->Size.X, sprite->Size.Y};
    } else {
        const Vec2 p = Engine::UI::LocalToScreen(node, {0.0F, 0.0F});
        return {p.X, p.Y, 0.0F, 0.0F};
    }
    // Uses the measured node's transform, which for a sprite may be that of a child.
    return Engine::UI::ScreenFromLocal(*measured).Bounds(local);
}

Vec2 ScreenCentre(const Node& node) { return ScreenRect(node).Center(); }

std::optional<Vec2> WorldToScreen(const Node& from, Vec3 world) {
    const Engine::Scene::SceneManager* scenes = ManagerOf(from);
    const Engine::Scene::Camera* camera = scenes != nullptr ? scenes->MainCamera() : nullptr;
    if (camera == nullptr) return std::nullopt;
    return camera->WorldToScreenPoint(world).XY();
}

Vec3 CanvasWorldAt(const Node& node, Vec2 screen) {
    // The search starts at the parent, so the nearest canvas above the node decides, not one on
    // the node itself.
    for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) {
        if (const Engine::Scene::Canvas* canvas = n->CanvasOnNode()) {
            const Vec2 world = canvas->ScreenFromWorld().Inverse().Apply(screen);
            // The node's own Z is kept, so placing it does not change its depth.
            return {world.X, world.Y, node.Position().Z};
        }
    }
    // Without a canvas, screen pixels are taken as world units.
    return {screen.X, screen.Y, node.Position().Z};
}

void PlaceAtScreenPoint(Node& node, Vec2 screen) { node.SetPosition(CanvasWorldAt(node, screen)); }

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand
