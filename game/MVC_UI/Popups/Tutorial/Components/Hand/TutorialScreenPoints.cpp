#include "game/MVC_UI/Popups/Tutorial/Components/Hand/TutorialScreenPoints.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/SceneManager.h"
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

const Node* FindSceneNode(const Node& from, std::string_view path) {
    const Engine::Scene::SceneManager* scenes = ManagerOf(from);
    if (scenes == nullptr || path.empty()) return nullptr;
    if (path.find('#') == std::string_view::npos) return scenes->FindNode(path);
    std::vector<std::pair<std::string_view, std::size_t>> segments;
    for (std::size_t at = 0; at <= path.size();) {
        const auto slash = std::min(path.find('/', at), path.size());
        std::string_view name = path.substr(at, slash - at);
        std::size_t index = 0;
        if (const auto hash = name.rfind('#'); hash != std::string_view::npos) {
            const auto digits = name.substr(hash + 1);
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (ec != std::errc() || end != digits.data() + digits.size()) return nullptr;
            name = name.substr(0, hash);
        }
        segments.emplace_back(name, index);
        at = slash + 1;
    }
    const Node* root = scenes->FindNode(segments.front().first);
    if (root == nullptr || segments.front().second != 0) return nullptr;
    const Node* node = root;
    for (std::size_t i = 1; i < segments.size() && node != nullptr; ++i) {
        auto [name, index] = segments[i];
        const Node* next = nullptr;
        for (const auto& child : node->Children()) {
            if (!child->IsDestroyed() && child->Name() == name && index-- == 0) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return node;
}

RectF ScreenRect(const Node& node) {
    if (!node.IsRect()) {
        const Vec2 p = Engine::UI::LocalToScreen(node, {0.0F, 0.0F});
        return {p.X, p.Y, 0.0F, 0.0F};
    }
    const RectF local = node.LocalRect();
    const Vec2 corners[4] = {Engine::UI::LocalToScreen(node, {local.X, local.Y}),
                             Engine::UI::LocalToScreen(node, {local.XMax(), local.Y}),
                             Engine::UI::LocalToScreen(node, {local.X, local.YMax()}),
                             Engine::UI::LocalToScreen(node, {local.XMax(), local.YMax()})};
    float x0 = corners[0].X, x1 = corners[0].X, y0 = corners[0].Y, y1 = corners[0].Y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.X);
        x1 = std::max(x1, c.X);
        y0 = std::min(y0, c.Y);
        y1 = std::max(y1, c.Y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 ScreenCentre(const Node& node) { return ScreenRect(node).Center(); }

std::optional<Vec2> WorldToScreen(const Node& from, Vec3 world) {
    const Engine::Scene::SceneManager* scenes = ManagerOf(from);
    const Engine::Scene::Camera* camera = scenes != nullptr ? scenes->MainCamera() : nullptr;
    if (camera == nullptr) return std::nullopt;
    return camera->WorldToScreenPoint(world).XY();
}

Vec3 CanvasWorldAt(const Node& node, Vec2 screen) {
    for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) {
        if (const Engine::Scene::Canvas* canvas = n->CanvasOnNode()) {
            const Vec2 world = canvas->ScreenFromWorld().Inverse().Apply(screen);
            return {world.X, world.Y, node.Position().Z};
        }
    }
    return {screen.X, screen.Y, node.Position().Z};
}

void PlaceAtScreenPoint(Node& node, Vec2 screen) { node.SetPosition(CanvasWorldAt(node, screen)); }

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand
