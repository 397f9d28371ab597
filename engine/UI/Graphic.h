#pragma once

#include <memory>
#include <string>

#include "engine/Render/IRenderer.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"

namespace Engine::UI {

using Scene::Affine2D;
using Scene::RectF;
using Scene::Vec2;

// What a graphic draws with: its local space to output pixels (y up), the
// accumulated canvas-group alpha and the frame's height for the flip to the
// renderer's top-left origin.
struct GraphicDrawContext {
    Render::IRenderer& Renderer;
    Render::ISpriteLibrary* Sprites;
    Affine2D ScreenFromLocal;
    float Alpha = 1.0F;
    float ScreenHeight = 0.0F;
    // The node's rect size, which the draw walk already knows.
    Vec2 LocalSize;
};

// Placement of a local rectangle for the renderer: destination (top-left
// pixels), rotation (clockwise degrees on screen) and pivot (0,0 top-left).
struct RendererPlacement {
    Render::Rect Dest;
    float RotationDegrees = 0.0F;
    Render::Vector2 Pivot{0.5F, 0.5F};
};
RendererPlacement PlaceForRenderer(const Affine2D& screenFromLocal, const RectF& local, float screenHeight);
Render::Rect ToRendererRect(const RectF& screenRect, float screenHeight);
Render::Color Multiply(Render::Color a, Render::Color b);
// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseColor(const std::string& text, Render::Color& out);

// Something a canvas draws and the pointer can hit.
class Graphic : public Scene::Component {
public:
    Graphic() { AddKinds(Scene::KIND_GRAPHIC); }

    Render::Color Color;
    bool RaycastTarget = true;
    // Set by selectables for their tint transition; multiplied into Color.
    Render::Color StateTint;

    virtual void Draw(const GraphicDrawContext& ctx) = 0;
    // A point in the node's local space.
    virtual bool Raycast(Vec2 localPoint) const { return GetNode().LocalRect().Contains(localPoint); }
    // Native sizes for layout (negative: none).
    virtual float PreferredWidth() const { return -1.0F; }
    virtual float PreferredHeight() const { return -1.0F; }

protected:
    Render::Color EffectiveColor(float alpha) const;
    // The node's local rect, from the context's size when it has one.
    RectF DrawRect(const GraphicDrawContext& ctx) const;
};

enum class ImageType { Simple, Sliced, Filled };

// A sprite (or a plain coloured rectangle without one), stretched,
// nine-sliced or cut for bars and timers.
class Image : public Graphic {
public:
    std::string SpriteKey;
    // Shown instead of SpriteKey while set (sprite-swap transitions).
    std::string OverrideSpriteKey;
    ImageType Type = ImageType::Simple;
    Render::FillMethod FillMethod = Render::FillMethod::Horizontal;
    float FillAmount = 1.0F;
    bool FillFromEnd = false;
    bool PreserveAspect = false;

    void Draw(const GraphicDrawContext& ctx) override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    std::shared_ptr<const Render::Sprite> ResolveSprite(Render::ISpriteLibrary* sprites) const;

private:
    mutable std::string _cachedKey;
    mutable Render::ISpriteLibrary* _cachedLibrary = nullptr;
    mutable std::shared_ptr<const Render::Sprite> _sprite;
    mutable Render::SliceBorders _borders;
};

// A text in its rectangle. FontSize is in canvas units.
class Text : public Graphic {
public:
    Text() { RaycastTarget = false; }

    std::string Value;
    float FontSize = 32.0F;
    Render::HorizontalAlign Horizontal = Render::HorizontalAlign::Center;
    Render::VerticalAlign Vertical = Render::VerticalAlign::Middle;
    bool Wrap = true;
    bool BestFit = false;
    float MinFontSize = 10.0F;
    bool Bold = false;

    void SetText(std::string text) { Value = std::move(text); }
    const std::string& GetText() const { return Value; }

    void Draw(const GraphicDrawContext& ctx) override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;
};

}  // namespace Engine::UI
