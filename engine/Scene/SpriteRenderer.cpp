/*
 * Keeps a sprite's place in the sorting order and finds its picture on demand, remembering the
 * last key and library it asked.
 */
#include "engine/Scene/SpriteRenderer.h"

#include "engine/Scene/SortingLayers.h"

namespace Engine::Scene {

std::uint64_t NextSortingCreation();

SpriteRenderer::SpriteRenderer() : _creation(NextSortingCreation()) { AddKinds(KIND_SPRITE); }

void SpriteRenderer::SetSortingLayerName(const std::string& name) {
    _sortingLayerName = name;
    _sortingLayer = SortingLayers::IndexOf(name);
    MarkHierarchyChanged();
}

std::shared_ptr<const Render::Sprite> SpriteRenderer::ResolveSprite(Render::ISpriteLibrary* sprites) const {
    if (SpriteKey.empty() || sprites == nullptr) return nullptr;
    // A null result is kept as well, so a missing key is not searched for again until the key or
    // the library changes.
    if (SpriteKey != _cachedKey || sprites != _cachedLibrary) {
        _cachedKey = SpriteKey;
        _cachedLibrary = sprites;
        _sprite = sprites->Find(SpriteKey);
    }
    return _sprite;
}

}  // namespace Engine::Scene
