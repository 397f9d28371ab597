#pragma once

#include <memory>
#include <string>

#include "engine/Render/IRenderer.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {

// A sprite in world space, drawn through the main camera and sorted with the
// canvases by sorting layer, then sorting order, then creation.
class SpriteRenderer : public Component {
public:
    SpriteRenderer();

    std::string SpriteKey;
    Render::Color Color;
    // World units; zero takes the sprite's pixels at PixelsPerUnit.
    Vec2 Size{};
    float PixelsPerUnit = 100.0F;
    bool FlipX = false;
    bool FlipY = false;

    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(const std::string& name);
    int SortingLayerIndex() const { return _sortingLayer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) {
        if (order == _sortingOrder) return;
        _sortingOrder = order;
        MarkHierarchyChanged();
    }
    std::uint64_t CreationIndex() const { return _creation; }
    // Looked up once per key (a missing one is reported once).
    std::shared_ptr<const Render::Sprite> ResolveSprite(Render::ISpriteLibrary* sprites) const;

private:
    mutable std::string _cachedKey;
    mutable Render::ISpriteLibrary* _cachedLibrary = nullptr;
    mutable std::shared_ptr<const Render::Sprite> _sprite;
    std::string _sortingLayerName = "Game";
    int _sortingLayer = 1;
    int _sortingOrder = 0;
    std::uint64_t _creation;
};

}  // namespace Engine::Scene
