#include "engine/Scene/SpriteRenderer.h"

#include "engine/Scene/SortingLayers.h"

namespace Engine::Scene {

std::uint64_t NextSortingCreation();

SpriteRenderer::SpriteRenderer() : _creation(NextSortingCreation()) { AddKinds(KIND_SPRITE); }

void SpriteRenderer::SetSortingLayerName(const std::string& name) {
    _sortingLayerName = name;
    _sortingLayer = SortingLayers::IndexOf(name);
}

}  // namespace Engine::Scene
