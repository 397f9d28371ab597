/*
 * Computes where parts of a picture go on the output, without drawing anything. Sliced and partly
 * filled sprites become pairs of source and destination rectangles, cut by the same fractions so
 * the picture is not distorted; a radial fill becomes points in the unit square for the caller to
 * place. Angles start at 12 o'clock and y points down throughout.
 */
#include "engine/Render/RenderGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Render {

std::vector<SpritePiece> NineSlice(const Rect& source, const Rect& dest, const SliceBorders& borders, float borderScale) {
    const auto clampBorder = [](float v) { return std::max(0.0F, v); };
    float srcL = clampBorder(borders.Left);
    float srcR = clampBorder(borders.Right);
    float srcT = clampBorder(borders.Top);
    float srcB = clampBorder(borders.Bottom);
    // Borders larger than the picture itself are cut to it.
    if (srcL + srcR > source.Width && srcL + srcR > 0.0F) {
        // Both borders shrink by one factor and keep their proportion: 20 and 40 on a picture 30
        // wide give k = 0.5, so 10 and 20, and the middle column is empty.
        const float k = source.Width / (srcL + srcR);
        srcL *= k;
        srcR *= k;
    }
    if (srcT + srcB > source.Height && srcT + srcB > 0.0F) {
        const float k = source.Height / (srcT + srcB);
        srcT *= k;
        srcB *= k;
    }
    const float scale = borderScale > 0.0F ? borderScale : 1.0F;
    float dstL = srcL * scale;
    float dstR = srcR * scale;
    float dstT = srcT * scale;
    float dstB = srcB * scale;
    const float w = std::max(0.0F, dest.Width);
    const float h = std::max(0.0F, dest.Height);
    // The same cut on the output side: borders of 20 and 20 in a width of 30 become 15 each. The
    // source borders stay whole, so the corners are squeezed rather than cropped.
    if (dstL + dstR > w && dstL + dstR > 0.0F) {
        const float k = w / (dstL + dstR);
        dstL *= k;
        dstR *= k;
    }
    if (dstT + dstB > h && dstT + dstB > 0.0F) {
        const float k = h / (dstT + dstB);
        dstT *= k;
        dstB *= k;
    }
    // Four cut lines per axis bound three columns and three rows; piece (row, col) lies between
    // lines col and col + 1, so neighbours share their edges exactly.
    const float sx[4] = {source.X, source.X + srcL, source.X + source.Width - srcR, source.X + source.Width};
    const float sy[4] = {source.Y, source.Y + srcT, source.Y + source.Height - srcB, source.Y + source.Height};
    const float dx[4] = {dest.X, dest.X + dstL, dest.X + w - dstR, dest.X + w};
    const float dy[4] = {dest.Y, dest.Y + dstT, dest.Y + h - dstB, dest.Y + h};
    std::vector<SpritePiece> pieces;
    pieces.reserve(9);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SpritePiece piece{{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                              {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]}};
            // Zero borders or a vanished middle give pieces without area, which later code would
            // divide by.
            if (IsEmpty(piece.Source) || IsEmpty(piece.Dest)) continue;
            pieces.push_back(piece);
        }
    }
    return pieces;
}

SpritePiece CutFill(const SpritePiece& piece, FillMethod method, float amount, bool fromEnd) {
    const float t = std::clamp(amount, 0.0F, 1.0F);
    SpritePiece cut = piece;
    if (method == FillMethod::Horizontal) {
        cut.Source.Width = piece.Source.Width * t;
        cut.Dest.Width = piece.Dest.Width * t;
        if (fromEnd) {
            cut.Source.X = piece.Source.X + piece.Source.Width - cut.Source.Width;
            cut.Dest.X = piece.Dest.X + piece.Dest.Width - cut.Dest.Width;
        }
    } else if (method == FillMethod::Vertical) {
        cut.Source.Height = piece.Source.Height * t;
        cut.Dest.Height = piece.Dest.Height * t;
        // With y down, growing from the bottom means moving the top edge: height 100 at amount 0.3
        // keeps the lowest 30, starting at Y + 70.
        if (!fromEnd) {
            cut.Source.Y = piece.Source.Y + piece.Source.Height - cut.Source.Height;
            cut.Dest.Y = piece.Dest.Y + piece.Dest.Height - cut.Dest.Height;
        }
    }
    return cut;
}

namespace {

// Where a ray from the square's centre at this angle (0 = up, clockwise) leaves it.
Vector2 BorderPoint(double angle) {
    const double dx = std::sin(angle);
    const double dy = -std::cos(angle);
    // Stretches the direction until its longer component reaches half a side. At 45 degrees both
    // are 0.707, so k is 0.707 and the point is the corner (1, 0).
    const double k = 0.5 / std::max(std::abs(dx), std::abs(dy));
    return {static_cast<float>(0.5 + dx * k), static_cast<float>(0.5 + dy * k)};
}

}  // namespace

std::vector<Vector2> RadialFillFan(float amount, bool fromEnd) {
    const float t = std::clamp(amount, 0.0F, 1.0F);
    if (t <= 0.0F) return {};
    constexpr double QUARTER = std::numbers::pi / 4.0;
    const double sweep = 2.0 * std::numbers::pi * t;
    const double sign = fromEnd ? -1.0 : 1.0;
    std::vector<Vector2> fan{{0.5F, 0.5F}, BorderPoint(0.0)};
    // Corners sit at odd multiples of 45 degrees; every corner passed is a vertex.
    for (int corner = 1; corner < 8; corner += 2) {
        const double at = corner * QUARTER;
        // An amount of 0.25 sweeps 90 degrees: the corner at 45 is added, the one at 135 ends the
        // loop, and the fan is centre, (0.5, 0), (1, 0), (1, 0.5).
        if (at >= sweep) break;
        fan.push_back(BorderPoint(sign * at));
    }
    fan.push_back(BorderPoint(sign * sweep));
    return fan;
}

Vector2 RotateAbout(const Vector2& p, const Vector2& pivot, float degrees) {
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double x = p.X - pivot.X;
    const double y = p.Y - pivot.Y;
    // With y down this turns clockwise: 90 degrees about the origin takes (1, 0) to (0, 1), below
    // the pivot.
    return {static_cast<float>(pivot.X + x * c - y * s), static_cast<float>(pivot.Y + x * s + y * c)};
}

}  // namespace Engine::Render
