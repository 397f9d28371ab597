/*
 * Turns image and text components into renderer calls. Draw folds tint and group alpha into one
 * colour and leaves early when nothing would show, then takes the node's rect in local space,
 * where the pivot is the origin, and maps it to top-left pixels through PlaceForRenderer. Images
 * also resolve their sprite through a small per-component cache, which holds the slice borders
 * that Draw reads afterwards. The preferred sizes feed layout and need no draw context: they reach
 * the sprite library or the text measurer through the node's scene.
 */
#include "engine/UI/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/SceneManager.h"

namespace Engine::UI {

// Flips y, so the upper edge, YMax, becomes the renderer's Y. On a screen 1080 high, a rect at Y
// 100 with height 50 has YMax 150 and lands at 930.
Render::Rect ToRendererRect(const RectF& r, float screenHeight) {
    return {r.X, screenHeight - r.YMax(), r.Width, r.Height};
}

RendererPlacement PlaceForRenderer(const Affine2D& m, const RectF& local, float screenHeight) {
    RendererPlacement out;
    if (m.IsAxisAligned()) {
        const Vec2 a = m.Apply({local.X, local.Y});
        const Vec2 b = m.Apply({local.XMax(), local.YMax()});
        // A negative scale swaps the mapped corners; min and fabs keep the origin at the lower
        // left and the size positive.
        const RectF screen{std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)};
        out.Dest = ToRendererRect(screen, screenHeight);
        if (local.Width != 0.0F && local.Height != 0.0F) {
            // local.X is minus pivot times width, so the division gives the pivot back, with y
            // counted from the top. Width 100, height 40, X -25 and Y -10 give (0.25, 0.75). If
            // either side is zero, both values keep their default of 0.5.
            out.Pivot = {-local.X / local.Width, 1.0F + local.Y / local.Height};
        }
        return out;
    }
    // Rotated: size from the axes' lengths, placed so the node's pivot (the
    // local origin) lands where the matrix puts it.
    const Vec2 scale = m.AxisScale();
    const float w = local.Width * scale.X;
    const float h = local.Height * scale.Y;
    const Vec2 pivotScreen = m.Apply({0.0F, 0.0F});
    const float px = local.Width != 0.0F ? -local.X / local.Width : 0.5F;
    const float pyDown = local.Height != 0.0F ? 1.0F + local.Y / local.Height : 0.5F;
    // Dest is the rectangle before rotation, offset so that its pivot point falls exactly on
    // pivotScreen, the one point the rotation leaves in place.
    out.Dest = {pivotScreen.X - px * w, (screenHeight - pivotScreen.Y) - pyDown * h, w, h};
    out.Pivot = {px, pyDown};
    // The sign changes because flipping y reverses the direction of rotation.
    out.RotationDegrees = -m.RotationDegrees();
    return out;
}

Render::Color Multiply(Render::Color a, Render::Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }

bool ParseColor(const std::string& text, Render::Color& out) { return Scene::ParseHexColor(text, out); }

Render::Color Graphic::EffectiveColor(float alpha) const {
    Render::Color c = Multiply(Color, StateTint);
    c.A *= alpha;
    return c;
}

// ---------------------------------------------------------------- Image

std::shared_ptr<const Render::Sprite> Image::ResolveSprite(Render::ISpriteLibrary* sprites) const {
    if (sprites == nullptr) {
        const Scene::Scene* scene = GetNode().GetScene();
        sprites = scene != nullptr ? scene->Manager().Sprites() : nullptr;
    }
    const std::string& key = OverrideSpriteKey.empty() ? SpriteKey : OverrideSpriteKey;
    // Returns before the cache is touched, so clearing a key and setting the same one again costs
    // no new lookup.
    if (key.empty() || sprites == nullptr) return nullptr;
    // A missing key is looked up (and reported) once, not every frame.
    if (key != _cachedKey || sprites != _cachedLibrary) {
        _cachedKey = key;
        _cachedLibrary = sprites;
        // The borders are fetched together with the sprite, so Draw has to resolve the sprite
        // before it reads _borders. A null result is kept too, until the key or the library
        // changes.
        _sprite = sprites->Find(key);
        _borders = _sprite ? sprites->Borders(key) : Render::SliceBorders{};
    }
    return _sprite;
}

RectF Graphic::DrawRect(const GraphicDrawContext& ctx) const {
    const Vec2 pivot = GetNode().Pivot();
    return {-pivot.X * ctx.LocalSize.X, -pivot.Y * ctx.LocalSize.Y, ctx.LocalSize.X, ctx.LocalSize.Y};
}

void Image::Draw(const GraphicDrawContext& ctx) {
    const Render::Color color = EffectiveColor(ctx.Alpha);
    if (color.A <= 0.0F) return;
    RectF local = DrawRect(ctx);
    const auto sprite = ResolveSprite(ctx.Sprites);
    const bool filled = Type == ImageType::Filled && FillMethod != Render::FillMethod::None;
    const float amount = std::clamp(FillAmount, 0.0F, 1.0F);
    if (filled && amount <= 0.0F) return;
    if (!sprite) {
        // There is no picture to cut, so the rect itself is shortened. Width 200 at amount 0.25
        // leaves 50, and FillFromEnd moves X by 150 to keep the right end. Local y points up, so a
        // vertical fill starts at the bottom. Other fill methods draw the full rect here.
        if (filled && FillMethod == Render::FillMethod::Horizontal) {
            const float w = local.Width * amount;
            if (FillFromEnd) local.X += local.Width - w;
            local.Width = w;
        } else if (filled && FillMethod == Render::FillMethod::Vertical) {
            const float h = local.Height * amount;
            if (FillFromEnd) local.Y += local.Height - h;
            local.Height = h;
        }
        const auto place = PlaceForRenderer(ctx.ScreenFromLocal, local, ctx.ScreenHeight);
        ctx.Renderer.FillRect(place.Dest, color);
        return;
    }
    // Shrinks the rect on one axis and centres it; the size checks guard the divisions. A 100x50
    // sprite has aspect 2, so a 300x100 rect becomes 200 wide and moves right by 50. A fill then
    // applies to this smaller rect.
    if (PreserveAspect && Type != ImageType::Sliced && sprite->TextureRect.Width > 0.0F &&
        sprite->TextureRect.Height > 0.0F && local.Width > 0.0F && local.Height > 0.0F) {
        const float aspect = sprite->TextureRect.Width / sprite->TextureRect.Height;
        if (local.Width / local.Height > aspect) {
            const float w = local.Height * aspect;
            local.X += (local.Width - w) * 0.5F;
            local.Width = w;
        } else {
            const float h = local.Width / aspect;
            local.Y += (local.Height - h) * 0.5F;
            local.Height = h;
        }
    }
    const auto place = PlaceForRenderer(ctx.ScreenFromLocal, local, ctx.ScreenHeight);
    Render::SpriteDraw draw;
    draw.Picture = sprite;
    draw.Dest = place.Dest;
    draw.Tint = color;
    draw.RotationDegrees = place.RotationDegrees;
    draw.Pivot = place.Pivot;
    if (Type == ImageType::Sliced) {
        draw.Slice = _borders;
        // Borders scale with the canvas (and the node), as the art was drawn for the reference screen.
        const auto& m = ctx.ScreenFromLocal;
        // The root of the determinant is one scale for both axes, unaffected by rotation, and abs
        // covers mirroring. Axis scales of 4 and 1 give 2.
        draw.SliceScale = std::sqrt(std::abs(m.A * m.D - m.B * m.C));
    }
    if (filled) {
        draw.Fill = FillMethod;
        draw.FillAmount = amount;
        draw.FillFromEnd = FillFromEnd;
    }
    ctx.Renderer.DrawSprite(draw);
}

// A null library makes ResolveSprite use the scene's own. Texture pixels count as layout units,
// and a missing sprite gives 0 rather than the negative "none".
float Image::PreferredWidth() const {
    const auto sprite = ResolveSprite(nullptr);
    return sprite ? sprite->TextureRect.Width : 0.0F;
}

float Image::PreferredHeight() const {
    const auto sprite = ResolveSprite(nullptr);
    return sprite ? sprite->TextureRect.Height : 0.0F;
}

// ---------------------------------------------------------------- Text

void Text::Draw(const GraphicDrawContext& ctx) {
    const Render::Color color = EffectiveColor(ctx.Alpha);
    if (color.A <= 0.0F || Value.empty()) return;
    const auto place = PlaceForRenderer(ctx.ScreenFromLocal, DrawRect(ctx), ctx.ScreenHeight);
    const float scale = ctx.ScreenFromLocal.AxisScale().Y;
    Render::TextDraw draw;
    draw.Text = Value;
    // Font sizes follow the vertical scale, so 32 at scale 1.5 is drawn at 48 pixels. The best-fit
    // minimum is scaled alike to stay in proportion.
    draw.SizePixels = FontSize * scale;
    draw.Tint = color;
    draw.Box = place.Dest;
    draw.Horizontal = Horizontal;
    draw.Vertical = Vertical;
    draw.Wrap = Wrap;
    draw.BestFit = BestFit;
    draw.MinSizePixels = MinFontSize * scale;
    draw.Bold = Bold;
    ctx.Renderer.DrawText(draw);
}

float Text::PreferredWidth() const {
    const Scene::Scene* scene = GetNode().GetScene();
    if (scene == nullptr) return 0.0F;
    return scene->Manager().MeasureText(Value, FontSize, 0.0F, false, Bold).X;
}

float Text::PreferredHeight() const {
    const Scene::Scene* scene = GetNode().GetScene();
    if (scene == nullptr) return 0.0F;
    // Wrapped height depends on the node's current width, so the width has to be settled before
    // this is asked.
    return scene->Manager().MeasureText(Value, FontSize, GetNode().Size().X, Wrap, Bold).Y;
}

}  // namespace Engine::UI
