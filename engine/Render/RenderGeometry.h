#pragma once

#include <algorithm>
#include <vector>

#include "engine/Render/IRenderer.h"

namespace Engine::Render {

// Overlap of two rectangles; zero size (at a's corner clamp) when they do not meet.
// Inline: every recorded call asks both.
inline Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.X, b.X);
    const float top = std::max(a.Y, b.Y);
    const float right = std::min(a.X + a.Width, b.X + b.Width);
    const float bottom = std::min(a.Y + a.Height, b.Y + b.Height);
    return {left, top, std::max(0.0F, right - left), std::max(0.0F, bottom - top)};
}
inline bool IsEmpty(const Rect& r) { return !(r.Width > 0.0F && r.Height > 0.0F); }

// A piece of a picture: Source in texture pixels, Dest in output pixels.
struct SpritePiece {
    Rect Source;
    Rect Dest;
};

// The nine pieces of a sliced sprite (empty pieces left out). Borders are in
// the source's pixels and drawn at borderScale output pixels each; when the
// destination is too small for two borders they shrink together.
std::vector<SpritePiece> NineSlice(const Rect& source, const Rect& dest, const SliceBorders& borders, float borderScale);

// Cuts a piece for a horizontal or vertical fill: horizontal grows from the
// left (from the right with fromEnd), vertical from the bottom (from the top).
SpritePiece CutFill(const SpritePiece& piece, FillMethod method, float amount, bool fromEnd);

// A radial fill as a triangle fan in the unit square (0,0 top-left): first the
// centre, then points on the border from 12 o'clock, clockwise (counter-clockwise
// with fromEnd). Empty for amount <= 0.
std::vector<Vector2> RadialFillFan(float amount, bool fromEnd);

// p rotated by degrees (clockwise on screen, y down) about pivot.
Vector2 RotateAbout(const Vector2& p, const Vector2& pivot, float degrees);

}  // namespace Engine::Render
