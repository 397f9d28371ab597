#pragma once

#include <optional>
#include <string_view>

#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand {

// Where the tutorial's hand points, across the match camera and the canvases.
// A path segment NAME#K is the K-th sibling named NAME (the booster slots).
const Engine::Scene::Node* FindSceneNode(const Engine::Scene::Node& from, std::string_view path);
// A node's centre in output pixels (y up).
Engine::Scene::Vec2 ScreenCentre(const Engine::Scene::Node& node);
// A node's rectangle in output pixels (y up); a plain node gives a point.
Engine::Scene::RectF ScreenRect(const Engine::Scene::Node& node);
// A point of the match camera's world in output pixels; none without a camera.
std::optional<Engine::Scene::Vec2> WorldToScreen(const Engine::Scene::Node& from, Engine::Scene::Vec3 world);
// Moves a canvas node so that its pivot lies on a screen point.
void PlaceAtScreenPoint(Engine::Scene::Node& node, Engine::Scene::Vec2 screen);
// The world position (of the node's canvas) that shows on a screen point.
Engine::Scene::Vec3 CanvasWorldAt(const Engine::Scene::Node& node, Engine::Scene::Vec2 screen);

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand
