/*
 * Tests the pixel routines directly on byte buffers in memory, without a renderer or files.
 * Pictures, backgrounds and expected results are generated here, with four bytes per pixel and
 * alpha last. The fast row blend has to match a plain blend of single pixels byte for byte, so the
 * rounding in the reference is part of the contract. The other tests cover how rows are split by
 * alpha and whether mapped drawing keeps to the source area it is given.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "engine/Render/SoftwareRaster.h"

using namespace Engine::Render::Raster;

namespace {

// Owns a tightly packed image that starts out all zero, with a stride of Width * 4. View hands out
// a pointer into Bytes, so the buffer has to outlive the view. Copying a Buffer copies its pixels,
// which the tests use to start two results from the same background.
struct Buffer {
    int Width;
    int Height;
    std::vector<std::uint8_t> Bytes;
    Buffer(int w, int h) : Width(w), Height(h), Bytes(static_cast<std::size_t>(w) * h * 4) {}
    Pixels View() { return {Bytes.data(), Width, Height, Width * 4}; }
    std::uint8_t* At(int x, int y) { return Bytes.data() + (static_cast<std::size_t>(y) * Width + x) * 4; }
};

// One pixel of SDL's modulating blend, the way it was written out pixel by pixel.
void ReferenceOver(std::uint8_t* out, const std::uint8_t* in, Tint t) {
    // Integer division drops the remainder at each step, so the order of steps affects the result.
    // A source alpha of 128 with a tint alpha of 201 gives 25728 / 255 = 100, and 155 is left for
    // the background.
    const unsigned a = in[3] * t.A / 255U;
    if (a == 0) return;
    unsigned r = in[0] * t.R / 255U;
    unsigned g = in[1] * t.G / 255U;
    unsigned b = in[2] * t.B / 255U;
    // Full alpha replaces the target, so only the tint is applied to the colour.
    if (a == 255) {
        out[0] = static_cast<std::uint8_t>(r);
        out[1] = static_cast<std::uint8_t>(g);
        out[2] = static_cast<std::uint8_t>(b);
        out[3] = 255;
        return;
    }
    // The colour is weighted by alpha in a division of its own before the background is added.
    // Merging the two would round differently and break the byte comparison.
    r = r * a / 255U;
    g = g * a / 255U;
    b = b * a / 255U;
    const unsigned keep = 255U - a;
    out[0] = static_cast<std::uint8_t>(r + keep * out[0] / 255U);
    out[1] = static_cast<std::uint8_t>(g + keep * out[1] / 255U);
    out[2] = static_cast<std::uint8_t>(b + keep * out[2] / 255U);
    out[3] = static_cast<std::uint8_t>(a + keep * out[3] / 255U);
}

// A picture whose rows mix clear, opaque and in-between stretches of varying length.
Buffer Picture(int w, int h) {
    Buffer p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto* px = p.At(x, y);
            // The casts wrap modulo 256, which gives neighbouring pixels clearly different
            // colours, so a copy shifted by one pixel is noticed.
            px[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
            px[1] = static_cast<std::uint8_t>(x * 5 + y * 53);
            px[2] = static_cast<std::uint8_t>(200 - x - y);
            // The pattern repeats every 11 pixels: 3 clear, 4 opaque and 4 partial with alpha 180,
            // 200, 220 and 240. Dividing y by 3 moves it one pixel along every third row, so clips
            // and edges cut the runs at different places.
            const int band = (x + y / 3) % 11;
            px[3] = band < 3 ? 0 : band < 7 ? 255 : static_cast<std::uint8_t>(40 + band * 20);
        }
    }
    return p;
}

Buffer Background(int w, int h) {
    Buffer b(w, h);
    // Varies the alpha bytes as well as the colours, so the blend of the target's alpha is also
    // compared.
    for (std::size_t i = 0; i < b.Bytes.size(); ++i) b.Bytes[i] = static_cast<std::uint8_t>(i * 7 % 251);
    return b;
}

}  // namespace

// Copying opaque runs, skipping clear ones and blending the rest gives what blending every
// pixel gave, for every tint, for pictures cut by the clip, the target's edges and a source offset.
TEST(SoftwareRaster, RowBlendMatchesThePixelByPixelBlend) {
    Buffer picture = Picture(40, 24);
    // The runs are computed once from the picture and reused for all the cases, since neither tint
    // nor clip changes the picture's own alpha.
    const AlphaRuns runs = AlphaRuns::Of(picture.View());
    struct Case {
        const char* name;
        Tint tint;
        Area clip;
        int srcX, srcY, width, height, dstX, dstY;
    };
    // The last seven numbers are the source offset, the size and the target position. With the
    // target at (-13, -7) the first pixel shown is (13, 7) of the source. In the last case only 10
    // x 4 of the requested 40 x 24 exist beyond offset (30, 20), and the rest must stay
    // background.
    const Case cases[] = {
        {"whole, white", {}, {0, 0, 64, 48}, 0, 0, 40, 24, 10, 12},
        {"tinted", {200, 120, 255, 255}, {0, 0, 64, 48}, 0, 0, 40, 24, 10, 12},
        {"translucent", {255, 255, 255, 128}, {0, 0, 64, 48}, 0, 0, 40, 24, 10, 12},
        {"both", {90, 255, 30, 201}, {0, 0, 64, 48}, 0, 0, 40, 24, 10, 12},
        {"clipped inside runs", {}, {17, 15, 41, 29}, 0, 0, 40, 24, 10, 12},
        {"past the target's corner", {}, {0, 0, 64, 48}, 0, 0, 40, 24, -13, -7},
        {"past the far edges", {90, 255, 30, 201}, {0, 0, 64, 48}, 0, 0, 40, 24, 50, 40},
        {"a part of the source", {}, {0, 0, 64, 48}, 9, 5, 20, 12, 3, 30},
        {"larger than the source", {}, {0, 0, 64, 48}, 30, 20, 40, 24, 0, 0},
    };
    for (const auto& c : cases) {
        Buffer actual = Background(64, 48);
        Buffer expected = actual;
        BlendPicture(actual.View(), c.clip, picture.View(), runs, c.srcX, c.srcY, c.width, c.height, c.dstX, c.dstY, c.tint);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Goes backwards from target to source: with dstX 10 and srcX 0, target column 12
                // takes source column 2.
                const int sx = c.srcX + x - c.dstX;
                const int sy = c.srcY + y - c.dstY;
                // A pixel is touched only if it lies in the clip, in the requested rectangle and
                // in the 40 x 24 source; elsewhere the expected buffer keeps its background, so
                // stray writes fail too.
                const bool inside = x >= c.clip.Left && x < c.clip.Right && y >= c.clip.Top && y < c.clip.Bottom &&
                                    x >= c.dstX && x < c.dstX + c.width && y >= c.dstY && y < c.dstY + c.height &&
                                    sx >= 0 && sx < 40 && sy >= 0 && sy < 24;
                if (inside) ReferenceOver(expected.At(x, y), picture.At(sx, sy), c.tint);
            }
        }
        EXPECT_EQ(actual.Bytes, expected.Bytes) << c.name;
    }
    // Without runs (a picture stretched for one draw) the result is the same.
    Buffer withRuns = Background(64, 48);
    Buffer without = withRuns;
    BlendPicture(withRuns.View(), {0, 0, 64, 48}, picture.View(), runs, 0, 0, 40, 24, 5, 5, {90, 255, 30, 201});
    // Empty runs describe no rows at all, so the blend has to look at each pixel's alpha itself
    // and still reach the same bytes.
    BlendPicture(without.View(), {0, 0, 64, 48}, picture.View(), AlphaRuns{}, 0, 0, 40, 24, 5, 5, {90, 255, 30, 201});
    EXPECT_EQ(withRuns.Bytes, without.Bytes);
}

TEST(SoftwareRaster, AlphaRunsTellOpaquePicturesAndSplitRows) {
    Buffer opaque(5, 2);
    // Starts at 3 and moves by 4, which sets only the alpha bytes.
    for (std::size_t i = 3; i < opaque.Bytes.size(); i += 4) opaque.Bytes[i] = 255;
    EXPECT_TRUE(AlphaRuns::Of(opaque.View()).Opaque());
    Buffer mixed = opaque;
    // The alphas of row 1 become 255, 0, 0, 255, 9, while row 0 stays opaque and needs only a
    // single run.
    mixed.At(1, 1)[3] = 0;
    mixed.At(2, 1)[3] = 0;
    mixed.At(4, 1)[3] = 9;
    const AlphaRuns runs = AlphaRuns::Of(mixed.View());
    EXPECT_FALSE(runs.Opaque());
    ASSERT_EQ(runs.Row(0).size(), 1U);
    const auto row = runs.Row(1);
    ASSERT_EQ(row.size(), 4U);  // opaque 1, clear 2, opaque 1, partial 1
    EXPECT_EQ(row[1].What, AlphaRuns::Kind::Clear);
    EXPECT_EQ(row[1].Start, 1U);
    EXPECT_EQ(row[1].Length, 2U);
    EXPECT_EQ(row[3].What, AlphaRuns::Kind::Partial);
    // The picture has rows 0 and 1; asking for the one after them yields an empty list.
    EXPECT_TRUE(runs.Row(2).empty());
}

// Mapped shapes never read outside the bounds they are given, however the map points.
TEST(SoftwareRaster, PolygonSamplesStayInsideTheirBounds) {
    Buffer picture(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The allowed source area is columns 2 to 4 and rows 3 to 5, the same as the bounds 2,
            // 3, 5, 6 passed below with the far edges left out. Everything around it has a
            // different red value.
            const bool inBounds = x >= 2 && x < 5 && y >= 3 && y < 6;
            std::memcpy(picture.At(x, y), inBounds ? "\x10\x20\x30\xff" : "\xff\x00\x00\xff", 4);
        }
    }
    Buffer target(20, 20);
    // Covers the whole 20 x 20 target with room to spare, so no pixel is left out of the check.
    const std::array<Engine::Render::Vector2, 4> square{{{-50, -50}, {70, -50}, {70, 70}, {-50, 70}}};
    Affine wild;  // reaches far past the picture in every direction
    wild.A = 3.0;
    wild.B = -2.0;
    wild.C = -20.0;
    wild.D = 1.5;
    wild.E = 4.0;
    wild.F = -35.0;
    BlendPolygon(target.View(), {0, 0, 20, 20}, picture.View(), {2, 3, 5, 6}, wild, square, {});
    for (int y = 0; y < 20; ++y) {
        // The target began as zero, so this value proves both that the pixel was drawn and that
        // its sample came from inside the bounds.
        for (int x = 0; x < 20; ++x) EXPECT_EQ(target.At(x, y)[0], 0x10) << x << "," << y;
    }
}
