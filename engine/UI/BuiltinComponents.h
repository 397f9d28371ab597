#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/UI/AnimationServices.h"
#include "engine/UI/Selectable.h"

namespace Engine::Scene {
class ComponentRegistry;
class TemplateContext;
}  // namespace Engine::Scene

namespace Engine::UI {

// Registers the engine's template component types: Canvas, CanvasScaler,
// Camera, SpriteRenderer, Image, Text, Button, Toggle, Slider, CanvasGroup,
// RectMask2D, LayoutElement, HorizontalLayoutGroup, VerticalLayoutGroup,
// GridLayoutGroup, ContentSizeFitter, ScreenFill, ScrollRect.
void RegisterBuiltinComponents(Scene::ComponentRegistry& registry);
// With the animation services also Animator and ParticleSystem (AnimationComponents.h).
std::shared_ptr<Scene::ComponentRegistry> MakeBuiltinRegistry(const AnimationServices& services = {});
// The fields every selectable reads ("interactable", "transition", colours, sprites, "target"),
// for game types derived from Button.
void ReadSelectable(Selectable& s, Scene::Node& n, const nlohmann::json& c, Scene::TemplateContext& ctx);

}  // namespace Engine::UI
