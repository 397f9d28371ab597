#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Render/Sprite.h"

namespace Engine::Render {

// Straight (not premultiplied) RGBA, each 0..1.
struct Color {
    float R = 1.0F;
    float G = 1.0F;
    float B = 1.0F;
    float A = 1.0F;
};

struct SizeI {
    int Width = 0;
    int Height = 0;
};

// Nine-slice margins in the sprite's own pixels (left, right, top, bottom).
struct SliceBorders {
    float Left = 0.0F;
    float Right = 0.0F;
    float Top = 0.0F;
    float Bottom = 0.0F;
    bool IsEmpty() const { return Left <= 0.0F && Right <= 0.0F && Top <= 0.0F && Bottom <= 0.0F; }
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// One sprite on screen. Dest is in output pixels, origin top-left, y down; the
// sprite is stretched (or nine-sliced) to it, then rotated about Pivot
// (normalised to Dest, 0,0 top-left). FillAmount below 1 cuts the picture
// for bars and timers along FillMethod.
struct SpriteDraw {
    std::shared_ptr<const Sprite> Picture;
    Rect Dest;
    Color Tint;
    float RotationDegrees = 0.0F;
    Vector2 Pivot{0.5F, 0.5F};
    SliceBorders Slice;
    // Output pixels per sprite pixel at the slice borders: the scene passes its
    // canvas scale so borders keep their look at any screen size.
    float SliceScale = 1.0F;
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.0F;
    bool FillFromEnd = false;
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A text in a box (output pixels). With BestFit the size shrinks from
// SizePixels down to MinSizePixels until the text fits the box.
struct TextDraw {
    std::string Text;  // UTF-8
    float SizePixels = 32.0F;
    Color Tint;
    Rect Box;
    HorizontalAlign Horizontal = HorizontalAlign::Center;
    VerticalAlign Vertical = VerticalAlign::Middle;
    bool Wrap = true;
    bool BestFit = false;
    float MinSizePixels = 10.0F;
    bool Bold = false;
};

// Draw calls of one frame. Backends: the SDL window, a headless software
// surface that can write PNG files, and a recorder that only counts calls.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    // Pixels drawn into (a high-DPI window reports its drawable size).
    virtual SizeI OutputSize() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    virtual void FillRect(const Rect& dest, Color color) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    // Size the text takes when laid out in maxWidth (wrapping when wrap holds).
    virtual Vector2 MeasureText(const std::string& text, float sizePixels, float maxWidth, bool wrap,
                                bool bold) = 0;
    // Clip rectangles nest: each push is intersected with the one below it.
    virtual void PushClip(const Rect& clip) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;

    // Writes the last finished frame as PNG; false (with an error line) when the
    // backend cannot or the write failed.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

// Sprites by key: the path under content/art without the extension
// ("tiles/miss"). A missing key is an error line and an empty result.
class ISpriteLibrary {
public:
    virtual ~ISpriteLibrary() = default;
    virtual std::shared_ptr<const Sprite> Find(const std::string& key) = 0;
    // Nine-slice margins from the JSON beside the sprite; empty when none.
    virtual SliceBorders Borders(const std::string& key) = 0;
};

}  // namespace Engine::Render
