/*
 * Draws into 32-bit RGBA pixel buffers in memory: solid rectangles, pictures copied at their own
 * size, and pictures mapped through an affine transform into a polygon. Each drawing function
 * first cuts its work down to the target, so the inner loops index rows without checking bounds.
 * Pictures reach the target through BlendSpan, one horizontal stretch at a time. AlphaRuns is
 * built beforehand from a picture and lets BlendPicture skip clear stretches and copy opaque ones;
 * its runs must come from the same pixels that are then drawn, since they decide which pixels are
 * blended at all.
 */
#include "engine/Render/SoftwareRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace Engine::Render::Raster {
namespace {

// x / 255 rounded down, exact for every product of two bytes, in a form that vectorises.
inline unsigned Div255(unsigned x) { return (x + 1U + (x >> 8U)) >> 8U; }

// n source pixels modulated by the tint and drawn "over" (the blend SDL's modulating
// blitter does), with no branch per pixel: a clear pixel leaves the target as it was.
template <bool White>
void BlendSpanOf(std::uint8_t* out, const std::uint8_t* in, int n, Tint t) {
    // Source colour is not premultiplied, so it is multiplied by the alpha below. The sums cannot
    // exceed a byte: the first term is at most a and the second at most 255 - a. For example, red
    // 255 at alpha 128 over 100 gives 128 + 49 = 177.
    const unsigned mr = t.R;
    const unsigned mg = t.G;
    const unsigned mb = t.B;
    const unsigned ma = t.A;
    for (int i = 0; i < n; ++i, in += 4, out += 4) {
        // With White the tint is ignored altogether, alpha included, which saves four
        // multiplications per pixel.
        const unsigned a = White ? in[3] : Div255(in[3] * ma);
        const unsigned keep = 255U - a;
        const unsigned r = White ? in[0] : Div255(in[0] * mr);
        const unsigned g = White ? in[1] : Div255(in[1] * mg);
        const unsigned b = White ? in[2] : Div255(in[2] * mb);
        out[0] = static_cast<std::uint8_t>(Div255(r * a) + Div255(keep * out[0]));
        out[1] = static_cast<std::uint8_t>(Div255(g * a) + Div255(keep * out[1]));
        out[2] = static_cast<std::uint8_t>(Div255(b * a) + Div255(keep * out[2]));
        out[3] = static_cast<std::uint8_t>(a + Div255(keep * out[3]));
    }
}

// Chooses the loop once per span, keeping the tint test out of the per-pixel work.
void BlendSpan(std::uint8_t* out, const std::uint8_t* in, int n, Tint t) {
    if (t.IsWhite()) {
        BlendSpanOf<true>(out, in, n, t);
    } else {
        BlendSpanOf<false>(out, in, n, t);
    }
}

Area Bounds(const Pixels& p) { return {0, 0, p.Width, p.Height}; }

}  // namespace

// Areas that don't meet give a result whose right or bottom edge lies before its left or top, so
// callers test Empty() before using it as a size.
Area Overlap(const Area& a, const Area& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// Splits each row into maximal stretches of clear, partial or opaque pixels. Run starts and
// lengths are stored in 16 bits, so a wider picture gets no runs, just like an empty one, and
// BlendPicture then blends it whole.
AlphaRuns AlphaRuns::Of(const Pixels& picture) {
    AlphaRuns runs;
    if (picture.Data == nullptr || picture.Width <= 0 || picture.Height <= 0 ||
        picture.Width > std::numeric_limits<std::uint16_t>::max()) {
        return runs;
    }
    runs._opaque = true;
    // One entry more than there are rows: the last marks the end of the final row's runs, so row y
    // always spans entries y to y + 1.
    runs._rowStart.reserve(static_cast<std::size_t>(picture.Height) + 1);
    const auto kindOf = [](std::uint8_t alpha) {
        return alpha == 0 ? Kind::Clear : alpha == 255 ? Kind::Opaque : Kind::Partial;
    };
    for (int y = 0; y < picture.Height; ++y) {
        runs._rowStart.push_back(static_cast<std::uint32_t>(runs._runs.size()));
        const std::uint8_t* row = picture.Row(y);
        int start = 0;
        Kind kind = kindOf(row[3]);
        // Goes one step past the last pixel to close the row's final run. Alphas 0, 255, 255, 90
        // give clear (0, length 1), opaque (1, length 2) and partial (3, length 1), the last one
        // pushed at x = 4.
        for (int x = 1; x <= picture.Width; ++x) {
            const Kind next = x < picture.Width ? kindOf(row[static_cast<std::ptrdiff_t>(x) * 4 + 3]) : Kind::Clear;
            if (x < picture.Width && next == kind) continue;
            runs._runs.push_back({static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(x - start), kind});
            if (kind != Kind::Opaque) runs._opaque = false;
            start = x;
            kind = next;
        }
    }
    runs._rowStart.push_back(static_cast<std::uint32_t>(runs._runs.size()));
    runs._runs.shrink_to_fit();
    return runs;
}

std::span<const AlphaRuns::Run> AlphaRuns::Row(int y) const {
    // Also covers runs that were never built, where the table has no entries at all.
    if (y < 0 || static_cast<std::size_t>(y) + 1 >= _rowStart.size()) return {};
    return {_runs.data() + _rowStart[static_cast<std::size_t>(y)], _runs.data() + _rowStart[static_cast<std::size_t>(y) + 1]};
}

void FillRect(const Pixels& target, Area area, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    area = Overlap(area, Bounds(target));
    if (area.Empty() || a == 0) return;
    const int n = area.Right - area.Left;
    if (a == 255) {
        // Packed through memory, so the bytes land in R, G, B, A order whatever the machine's
        // endianness.
        const std::uint8_t px[4] = {r, g, b, 255};
        std::uint32_t v = 0;
        std::memcpy(&v, px, 4);
        for (int y = area.Top; y < area.Bottom; ++y) {
            auto* out = reinterpret_cast<std::uint32_t*>(target.Row(y)) + area.Left;
            std::fill_n(out, n, v);
        }
        return;
    }
    const unsigned keep = 255U - a;
    // The colour's share is the same for every pixel, so it is worked out once before the loops.
    const unsigned pr = Div255(r * static_cast<unsigned>(a));
    const unsigned pg = Div255(g * static_cast<unsigned>(a));
    const unsigned pb = Div255(b * static_cast<unsigned>(a));
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::uint8_t* out = target.Row(y) + static_cast<std::ptrdiff_t>(area.Left) * 4;
        for (int x = 0; x < n; ++x, out += 4) {
            out[0] = static_cast<std::uint8_t>(pr + Div255(keep * out[0]));
            out[1] = static_cast<std::uint8_t>(pg + Div255(keep * out[1]));
            out[2] = static_cast<std::uint8_t>(pb + Div255(keep * out[2]));
            out[3] = static_cast<std::uint8_t>(a + Div255(keep * out[3]));
        }
    }
}

void BlendPicture(const Pixels& target, Area clip, const Pixels& src, const AlphaRuns& runs, int srcX, int srcY,
                  int width, int height, int dstX, int dstY, Tint tint) {
    if (tint.A == 0 || src.Data == nullptr) return;
    // The destination pixels that have a source pixel and lie inside the clip and the target.
    Area area = Overlap(Overlap(clip, Bounds(target)), {dstX, dstY, dstX + width, dstY + height});
    // The source picture's own extent in target coordinates: its column 0 lands on dstX - srcX.
    // With srcX = -2 and dstX = 10, drawing starts at 12, as the first two columns have no source.
    area = Overlap(area, {dstX - srcX, dstY - srcY, dstX - srcX + src.Width, dstY - srcY + src.Height});
    if (area.Empty()) return;
    // Runs that don't match the picture's height are ignored, and whole rows are blended instead.
    const bool useRuns = runs.Rows() == src.Height;
    // An opaque pixel may be copied only when no tint changes it; blending it at alpha 255 would
    // give the same bytes, more slowly.
    const bool copyOpaque = tint.IsWhite();
    const int x0 = srcX + area.Left - dstX;  // source columns [x0, x1) land on [area.Left, area.Right)
    const int x1 = x0 + area.Right - area.Left;
    for (int y = area.Top; y < area.Bottom; ++y) {
        const int sy = srcY + y - dstY;
        const std::uint8_t* in = src.Row(sy);
        std::uint8_t* out = target.Row(y);
        // Takes source columns; from - x0 turns them into an offset from the left edge of the
        // drawn area.
        const auto span = [&](int from, int to, bool copy) {
            std::uint8_t* o = out + static_cast<std::ptrdiff_t>(area.Left + from - x0) * 4;
            const std::uint8_t* i = in + static_cast<std::ptrdiff_t>(from) * 4;
            if (copy) {
                std::memcpy(o, i, static_cast<std::size_t>(to - from) * 4);
            } else {
                BlendSpan(o, i, to - from, tint);
            }
        };
        if (!useRuns) {
            span(x0, x1, false);
            continue;
        }
        for (const auto& run : runs.Row(sy)) {
            // Runs cover the full source row, so each is trimmed to the visible columns.
            const int from = std::max<int>(run.Start, x0);
            const int to = std::min<int>(run.Start + run.Length, x1);
            if (to <= from || run.What == AlphaRuns::Kind::Clear) continue;
            span(from, to, run.What == AlphaRuns::Kind::Opaque && copyOpaque);
        }
    }
}

// Scan-converts the polygon row by row and looks up the nearest source pixel for each target pixel
// through the inverse transform. An edge crosses a row's centre line at most once, so MAX_CORNERS
// crossings are enough.
void BlendPolygon(const Pixels& target, Area clip, const Pixels& src, Area bounds, const Affine& targetToSource,
                  std::span<const Vector2> polygon, Tint tint) {
    constexpr std::size_t MAX_CORNERS = 16;
    if (tint.A == 0 || src.Data == nullptr || polygon.size() < 3 || polygon.size() > MAX_CORNERS) return;
    const auto& m = targetToSource;
    for (const double c : {m.A, m.B, m.C, m.D, m.E, m.F}) {
        if (!std::isfinite(c)) return;
    }
    bounds = Overlap(bounds, Bounds(src));
    const Area area = Overlap(clip, Bounds(target));
    if (bounds.Empty() || area.Empty()) return;
    double top = std::numeric_limits<double>::infinity();
    double bottom = -top;
    for (const auto& p : polygon) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return;
        top = std::min(top, static_cast<double>(p.Y));
        bottom = std::max(bottom, static_cast<double>(p.Y));
    }
    // Rows whose pixel centres lie in [top, bottom).
    const int firstRow = static_cast<int>(std::max<double>(area.Top, std::ceil(top - 0.5)));
    // A bottom at 5.0 gives ceil(4.5) = 5, so row 4 is the last; a polygon starting at 5.0 begins
    // with row 5, and the two neither overlap nor leave a gap.
    const int endRow = static_cast<int>(std::min<double>(area.Bottom, std::ceil(bottom - 0.5)));
    if (endRow <= firstRow) return;
    // One row of samples at a time, blended as a span.
    thread_local std::vector<std::uint8_t> samples;
    // Wide enough for the longest span the clip allows; the buffer is kept per thread, so its
    // memory is reused between calls.
    samples.resize(static_cast<std::size_t>(area.Right - area.Left) * 4);
    // Lookups are clamped to bounds, so rounding at the polygon's edge cannot pick up pixels
    // outside that part of the picture.
    const double uMin = bounds.Left;
    const double uMax = bounds.Right - 1;
    const double vMin = bounds.Top;
    const double vMax = bounds.Bottom - 1;
    std::array<double, MAX_CORNERS> crossings{};
    for (int y = firstRow; y < endRow; ++y) {
        const double yc = y + 0.5;
        // Where the row's centre line crosses the edges, each edge taken top to bottom and
        // half-open, so a corner is counted once and a shared edge gives the same x twice.
        std::size_t count = 0;
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            Vector2 p = polygon[k];
            Vector2 q = polygon[(k + 1) % polygon.size()];
            if (p.Y > q.Y) std::swap(p, q);
            // Horizontal edges fail this test too, which keeps the division below from dividing by
            // zero.
            if (!(p.Y <= yc && yc < q.Y)) continue;
            crossings[count++] = p.X + (yc - p.Y) * (static_cast<double>(q.X) - p.X) / (static_cast<double>(q.Y) - p.Y);
        }
        // Sorted crossings pair up as entry and exit, so a concave polygon fills as several
        // separate spans in one row.
        std::sort(crossings.begin(), crossings.begin() + static_cast<std::ptrdiff_t>(count));
        std::uint8_t* row = target.Row(y);
        for (std::size_t k = 0; k + 1 < count; k += 2) {
            // Pixels whose centres lie in [left, right).
            const double left = std::clamp(std::ceil(crossings[k] - 0.5), static_cast<double>(area.Left), static_cast<double>(area.Right));
            // Crossings at 10.2 and 13.5 give 10 and 13, filling pixels 10 to 12; pixel 13,
            // centred on 13.5, belongs to whatever starts there. Clamping before the conversion to
            // int keeps far-off crossings in range.
            const double right = std::clamp(std::ceil(crossings[k + 1] - 0.5), static_cast<double>(area.Left), static_cast<double>(area.Right));
            const int x0 = static_cast<int>(left);
            const int n = static_cast<int>(right) - x0;
            if (n <= 0) continue;
            // The part of the transform that stays constant along a row.
            const double uRow = m.B * yc + m.C;
            const double vRow = m.E * yc + m.F;
            std::uint8_t* s = samples.data();
            for (int i = 0; i < n; ++i, s += 4) {
                const double xc = x0 + i + 0.5;
                const int u = static_cast<int>(std::floor(std::clamp(m.A * xc + uRow, uMin, uMax)));
                const int v = static_cast<int>(std::floor(std::clamp(m.D * xc + vRow, vMin, vMax)));
                std::memcpy(s, src.Row(v) + static_cast<std::ptrdiff_t>(u) * 4, 4);
            }
            BlendSpan(row + static_cast<std::ptrdiff_t>(x0) * 4, samples.data(), n, tint);
        }
    }
}

}  // namespace Engine::Render::Raster
