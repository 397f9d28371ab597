#pragma once

#include <memory>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/AnimationServices.h"
#include "engine/UI/Selectable.h"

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
