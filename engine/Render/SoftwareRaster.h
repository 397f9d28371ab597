#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Render/Sprite.h"

// Pixel work of the headless backend, straight on RGBA8 memory: fills, pictures
// blended a row at a time, and pictures mapped onto turned or cut shapes. No SDL
// here, so every path stays inside the memory it is given whatever the input.
namespace Engine::Render::Raster {

// RGBA8 pixels (bytes R, G, B, A), rows Pitch bytes apart.
struct Pixels {
    std::uint8_t* Data = nullptr;
    int Width = 0;
    int Height = 0;
    int Pitch = 0;
    std::uint8_t* Row(int y) const { return Data + static_cast<std::ptrdiff_t>(y) * Pitch; }
};

// Whole pixels, right and bottom excluded.
struct Area {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};
Area Overlap(const Area& a, const Area& b);

// What the source's colour and alpha are multiplied by (0..255 each).
struct Tint {
    std::uint8_t R = 255;
    std::uint8_t G = 255;
    std::uint8_t B = 255;
    std::uint8_t A = 255;
    bool IsWhite() const { return R == 255 && G == 255 && B == 255 && A == 255; }
};

// Where each row of a picture is clear, opaque or in between, found once per
// kept picture, so a draw copies opaque stretches, skips clear ones and
// blends only the rest.
class AlphaRuns {
public:
    enum class Kind : std::uint8_t { Clear, Opaque, Partial };
    struct Run {
        std::uint16_t Start = 0;
        std::uint16_t Length = 0;
        Kind What = Kind::Partial;
    };

    AlphaRuns() = default;
    // Empty for a picture wider than a run can say (65535 pixels).
    static AlphaRuns Of(const Pixels& picture);

    bool Empty() const { return _rowStart.empty(); }
    int Rows() const { return _rowStart.empty() ? 0 : static_cast<int>(_rowStart.size()) - 1; }
    std::span<const Run> Row(int y) const;
    // Every pixel has alpha 255.
    bool Opaque() const { return _opaque; }
    std::size_t Bytes() const { return _runs.capacity() * sizeof(Run) + _rowStart.capacity() * sizeof(std::uint32_t); }

private:
    std::vector<Run> _runs;
    std::vector<std::uint32_t> _rowStart;  // Height + 1 offsets into _runs
    bool _opaque = false;
};

// A one-colour rectangle (straight colour) drawn "over" the target inside area.
void FillRect(const Pixels& target, Area area, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// src's rectangle at (srcX, srcY) of the given size, unscaled, with its top-left
// at (dstX, dstY), modulated by tint and drawn "over" the target inside clip.
// runs are src's (empty: every pixel is blended).
void BlendPicture(const Pixels& target, Area clip, const Pixels& src, const AlphaRuns& runs, int srcX, int srcY,
                  int width, int height, int dstX, int dstY, Tint tint);

// Target point to source point: u = A x + B y + C, v = D x + E y + F.
struct Affine {
    double A = 1.0, B = 0.0, C = 0.0;
    double D = 0.0, E = 1.0, F = 0.0;
};

// A picture mapped onto a simple polygon (at most 16 corners, in target
// pixels): every pixel whose centre lies inside is taken back through
// targetToSource and sampled nearest, never outside bounds (source pixels),
// then modulated and blended like BlendPicture. Polygons that share an edge
// cover each pixel once.
void BlendPolygon(const Pixels& target, Area clip, const Pixels& src, Area bounds, const Affine& targetToSource,
                  std::span<const Vector2> polygon, Tint tint);

}  // namespace Engine::Render::Raster
