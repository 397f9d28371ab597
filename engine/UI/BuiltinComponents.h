#pragma once

#include <memory>

#include "engine/Scene/ComponentRegistry.h"

namespace Engine::UI {

// Registers the engine's template component types: Canvas, CanvasScaler,
// Camera, SpriteRenderer, Image, Text, Button, Toggle, Slider, CanvasGroup,
// RectMask2D, LayoutElement, HorizontalLayoutGroup, VerticalLayoutGroup,
// GridLayoutGroup, ContentSizeFitter, ScrollRect.
void RegisterBuiltinComponents(Scene::ComponentRegistry& registry);
std::shared_ptr<Scene::ComponentRegistry> MakeBuiltinRegistry();

}  // namespace Engine::UI
