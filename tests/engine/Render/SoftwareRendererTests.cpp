/*
 * Draws scenes with the software renderer and checks the pixels read back, the logged errors and
 * the cache statistics. Fixture tests pass a lambda to Frame, which wraps it in BeginFrame and
 * EndFrame and returns the image; DrawnBounds can then reduce that to the rectangle that changed.
 * Tests needing special art write it into a TempContent folder first and point a SpriteLibrary and
 * a renderer at it. The renderer keeps pictures between frames, so tests on Stats depend on how
 * often, in what order and at what size things were drawn.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "engine/Log/Log.h"
#include "engine/Render/ArtFiles.h"
#include "engine/Render/Image.h"
#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "tests/engine/Render/RenderTestSupport.h"

using namespace Engine::Render;
using RenderTesting::PaletteColor;

namespace {

// Starts inverted, with huge lower and negative upper edges, so the first pixel found sets all
// four. Right and Bottom are the last pixels included, not one past them, and Right stays at -1
// when nothing was found.
struct Bounds {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
    bool Any() const { return Right >= 0; }
};

// Pixels that differ from the clear colour.
Bounds DrawnBounds(const Image& image, const std::uint8_t* background) {
    Bounds b;
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const auto* p = image.At(x, y);
            // Only the colour is compared; a pixel that differs from the background in alpha alone
            // does not count as drawn.
            if (p[0] == background[0] && p[1] == background[1] && p[2] == background[2]) continue;
            b.Left = std::min(b.Left, x);
            b.Top = std::min(b.Top, y);
            b.Right = std::max(b.Right, x);
            b.Bottom = std::max(b.Bottom, y);
        }
    }
    return b;
}

// Gives each test a new 160 x 240 renderer, so caches and statistics start from nothing. The
// sprites come from the default content folder.
class SoftwareRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::CreateSoftware({160, 240});
        ASSERT_NE(renderer, nullptr);
    }

    // Draws one complete frame and reads it back after EndFrame. If reading fails, the test is
    // marked as failed but carries on with a default Image. Calling it repeatedly in one test uses
    // the same renderer, so earlier frames have already filled its caches.
    Image Frame(const std::function<void()>& draw, Color clear = {0, 0, 0, 1}) {
        renderer->BeginFrame(clear);
        draw();
        renderer->EndFrame();
        auto pixels = renderer->ReadPixels();
        EXPECT_TRUE(pixels.has_value());
        return pixels.value_or(Image{});
    }

    SpriteLibrary sprites;
    std::unique_ptr<SdlRenderer> renderer;
};

// The fixed frame the stored image shows.
void DrawGoldenScene(IRenderer& r, SpriteLibrary& sprites) {
    // Any change to this scene, to the palette colours or to the art it uses calls for a new
    // stored image.
    r.BeginFrame(PaletteColor("sky"));
    r.FillRect({0, 180, 160, 60}, PaletteColor("grass"));
    auto panel = sprites.Draw("ui/panel", {8, 8, 144, 92});
    // Halves the sliced borders on screen: the panel's left margin of 28 is drawn 14 px wide.
    panel.SliceScale = 0.5F;
    r.DrawSprite(panel);
    TextDraw title{.Text = "Ramfold", .SizePixels = 22, .Tint = PaletteColor("brown"), .Box = {8, 12, 144, 30}, .Bold = true};
    r.DrawText(title);
    TextDraw body{.Text = "Hide your flock, find theirs.", .SizePixels = 12, .Tint = PaletteColor("brownDark"),
                  .Box = {20, 44, 120, 48}, .Horizontal = HorizontalAlign::Left, .Vertical = VerticalAlign::Top};
    r.DrawText(body);
    auto star = sprites.Draw("ui/star", {10, 112, 40, 40});
    star.Tint = PaletteColor("orange");
    r.DrawSprite(star);
    auto turned = sprites.Draw("ui/star", {10, 186, 32, 32});
    turned.RotationDegrees = 36.0F;
    r.DrawSprite(turned);
    // The clip is 40 px wide and the badge 64, so the badge shows from x = 60 to 99 and its last
    // 24 px are cut.
    r.PushClip({60, 112, 40, 64});
    r.DrawSprite(sprites.Draw("ui/badge", {60, 112, 64, 64}));  // right part clipped away
    r.PopClip();
    auto timer = sprites.Draw("ui/badge", {108, 112, 44, 44});
    timer.Fill = FillMethod::Radial360;
    // 0.625 of a turn is 225 degrees, so the edge of the fill falls on a diagonal and not on an
    // axis.
    timer.FillAmount = 0.625F;
    r.DrawSprite(timer);
    auto bar = sprites.Draw("ui/button", {56, 196, 96, 32});
    bar.SliceScale = 0.5F;
    bar.Fill = FillMethod::Horizontal;
    // Combines a fill with slicing: the cut falls at 0.7 * 96 = 67.2 px and so runs through the
    // sliced bar.
    bar.FillAmount = 0.7F;
    r.DrawSprite(bar);
    r.EndFrame();
}

}  // namespace

TEST_F(SoftwareRendererTest, FrameMatchesTheStoredImage) {
    // The stored image contains text, so without fonts the comparison would fail for a reason that
    // has nothing to do with drawing.
    ASSERT_TRUE(renderer->FontsAvailable()) << "install fonts-dejavu-core";
    DrawGoldenScene(*renderer, sprites);
    const auto actual = renderer->ReadPixels();
    ASSERT_TRUE(actual.has_value());
    const auto golden = RenderTesting::RepoDir() / "tests" / "engine" / "Render" / "golden" / "software_frame.png";
    const auto failures = std::filesystem::current_path() / "render-failures";
    // Any value counts, even an empty one, since only the variable's presence is tested. The run
    // ends as skipped, so writing the image is not mistaken for a successful comparison.
    if (std::getenv("RAMFOLD_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(SavePng(*actual, golden));
        GTEST_SKIP() << "wrote " << golden;
    }
    const auto expected = LoadImageFile(golden);
    // An unreadable stored image gets the same huge number that PixelsOff returns for a size
    // mismatch, so both go over the limit below.
    const std::size_t off = expected ? RenderTesting::PixelsOff(*actual, *expected, 24) : static_cast<std::size_t>(-1);
    // Font hinting and blending may move a few edge pixels between library versions.
    const std::size_t allowed = static_cast<std::size_t>(actual->Width * actual->Height) / 400;
    if (off > allowed) {
        SavePng(*actual, failures / "software_frame.png");
        // The unreadable case has to be asked first, because off holds the same value for it as
        // for a size mismatch.
        const std::string what = !expected ? "cannot read" : off == static_cast<std::size_t>(-1) ? "differs in size from"
                                                                                                : std::to_string(off) + " pixels differ from";
        ADD_FAILURE() << what << " " << golden << "; this run's frame is "
                      << (failures / "software_frame.png") << " (RAMFOLD_UPDATE_GOLDEN=1 stores it as the new image)";
    }
}

TEST_F(SoftwareRendererTest, NestedClipsIntersectAndAnEmptyClipHidesEverything) {
    const auto image = Frame([&] {
        renderer->PushClip({20, 20, 100, 100});
        // The clips cover 20 to 120 and 60 to 160, so they share 60 to 120 and the last pixel
        // painted is 119.
        renderer->PushClip({60, 60, 100, 100});
        renderer->FillRect({0, 0, 160, 240}, {1, 0, 0, 1});
        renderer->PopClip();
        // The two clips have nothing in common. An empty result must hide the fill; taking it for
        // no clip at all would paint the whole frame green.
        renderer->PushClip({0, 0, 10, 10});  // outside the outer clip: nothing may show
        renderer->FillRect({0, 0, 160, 240}, {0, 1, 0, 1});
        renderer->PopClip();
        renderer->PopClip();
    });
    const std::uint8_t black[3] = {0, 0, 0};
    const auto b = DrawnBounds(image, black);
    EXPECT_EQ(b.Left, 60);
    EXPECT_EQ(b.Top, 60);
    EXPECT_EQ(b.Right, 119);
    EXPECT_EQ(b.Bottom, 119);
    EXPECT_EQ(image.At(80, 80)[0], 255);
    // The green fill came later, so a zero here shows that it did not cover the red one.
    EXPECT_EQ(image.At(80, 80)[1], 0);
}

TEST_F(SoftwareRendererTest, TintAndAlphaMultiplyTheSprite) {
    const auto image = Frame([&] {
        auto white = sprites.Draw("ui/white", {0, 0, 80, 80});
        // On a white sprite the tint itself becomes the colour: 0.5 * 255 is 127.5, and the
        // tolerance of 2 allows for rounding either way.
        white.Tint = {1.0F, 0.5F, 0.0F, 1.0F};
        renderer->DrawSprite(white);
        white.Dest = {80, 0, 80, 80};
        white.Tint = {1.0F, 1.0F, 1.0F, 0.5F};
        renderer->DrawSprite(white);
    });
    const auto* tinted = image.At(40, 40);
    EXPECT_EQ(tinted[0], 255);
    EXPECT_NEAR(tinted[1], 128, 2);
    EXPECT_EQ(tinted[2], 0);
    EXPECT_NEAR(image.At(120, 40)[0], 128, 2);  // half white over black
}

TEST_F(SoftwareRendererTest, SlicedPanelKeepsItsCornersAtAnySize) {
    // The panel's corner (brown border) stays 8 * scale px thick whether the panel is small or large.
    for (const float width : {60.0F, 150.0F}) {
        const auto image = Frame([&] {
            auto panel = sprites.Draw("ui/panel", {0, 0, width, 200});
            panel.SliceScale = 1.0F;
            renderer->DrawSprite(panel);
        });
        // Along the middle row: the brown border, then the cream inside from x = 8.
        const int y = 100;
        const auto cream = PaletteColor("cream");
        // x = 12 is past the 8 px border and x = 4 is in the middle of it. The probe on the right
        // sits 4 px in from the far edge, so it follows the panel's width and would miss the
        // border if that were stretched.
        const auto* inside = image.At(12, y);
        EXPECT_NEAR(inside[0], std::lround(cream.R * 255), 3) << width;
        EXPECT_NEAR(inside[2], std::lround(cream.B * 255), 3) << width;
        const auto* border = image.At(4, y);
        // Blue separates the two colours: cream has a lot of it, the brown border little.
        EXPECT_LT(border[2], 140) << width;  // brown, not cream
        const auto* rightBorder = image.At(static_cast<int>(width) - 4, y);
        EXPECT_LT(rightBorder[2], 140) << width;
    }
}

TEST_F(SoftwareRendererTest, SlicesLeaveNoSeamsAtFractionalPositions) {
    const auto image = Frame([&] {
        // The scaled border is 2.6 * 1.3 = 3.38 px, so the inner edges fall between pixels, the
        // first near x = 13.58. If neighbouring slices each covered such a pixel only partly,
        // black would shine through.
        auto white = sprites.Draw("ui/white", {10.2F, 10.4F, 50.9F, 30.7F});
        white.Slice = {2.6F, 2.6F, 2.6F, 2.6F};
        white.SliceScale = 1.3F;
        renderer->DrawSprite(white);
    });
    int gaps = 0;
    for (int y = 11; y < 40; ++y) {
        // Scans only pixels that the sprite covers completely. Its outer edges, at 10.2 and 61.1
        // across and 10.4 and 41.1 down, are left out because they may be soft.
        for (int x = 11; x < 60; ++x) gaps += image.At(x, y)[0] < 250 ? 1 : 0;
    }
    EXPECT_EQ(gaps, 0);
}

TEST_F(SoftwareRendererTest, RasterisedSpritesAreReusedWithinASizeStep) {
    const auto draw = [&](float size) {
        Frame([&] { renderer->DrawSprite(sprites.Draw("ui/star", {0, 0, size, size})); });
    };
    draw(64);
    EXPECT_EQ(renderer->Stats().Rasterisations, 1U);
    draw(64);
    // 62 is less than a twentieth of an octave below 64, so the picture already made is scaled and
    // not rasterised again.
    draw(62);  // the same quarter-octave step
    EXPECT_EQ(renderer->Stats().Rasterisations, 1U);
    // Twice the size is a whole octave, four steps away, and needs a picture of its own. The first
    // one is kept, which gives two textures.
    draw(128);
    EXPECT_EQ(renderer->Stats().Rasterisations, 2U);
    EXPECT_EQ(renderer->Stats().Textures, 2U);
}

TEST_F(SoftwareRendererTest, FillAmountCutsTheDrawnArea) {
    struct Case {
        FillMethod method;
        bool fromEnd;
        Bounds expected;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, false, {0, 0, 39, 99}},
        {FillMethod::Horizontal, true, {60, 0, 99, 99}},
        {FillMethod::Vertical, false, {0, 60, 99, 99}},
        {FillMethod::Radial360, false, {50, 0, 99, 99}},  // a quarter turn from 12 o'clock: top right... and down to 3 o'clock
    };
    const std::uint8_t black[3] = {0, 0, 0};
    for (const auto& c : cases) {
        // At 0.4 the linear fills leave 40 of 100 px, so from the start the last column is 39 and
        // from the end the first is 60. The radial fill uses 0.5, half a turn, whose bounds are
        // the right half: x from 50 to 99 over the full height.
        const float amount = c.method == FillMethod::Radial360 ? 0.5F : 0.4F;
        const auto image = Frame([&] {
            auto white = sprites.Draw("ui/white", {0, 0, 100, 100});
            white.Fill = c.method;
            white.FillAmount = amount;
            white.FillFromEnd = c.fromEnd;
            renderer->DrawSprite(white);
        });
        const auto b = DrawnBounds(image, black);
        // One pixel of slack on each side absorbs soft edges. The method and direction are printed
        // so that a failing case can be told from the others.
        EXPECT_NEAR(b.Left, c.expected.Left, 1) << static_cast<int>(c.method) << c.fromEnd;
        EXPECT_NEAR(b.Top, c.expected.Top, 1) << static_cast<int>(c.method) << c.fromEnd;
        EXPECT_NEAR(b.Right, c.expected.Right, 1) << static_cast<int>(c.method) << c.fromEnd;
        EXPECT_NEAR(b.Bottom, c.expected.Bottom, 1) << static_cast<int>(c.method) << c.fromEnd;
    }
}

TEST_F(SoftwareRendererTest, RotationTurnsAboutThePivot) {
    struct Case {
        Vector2 pivot;
        Bounds expected;
    };
    // A 40 x 20 bar at (50, 50) turned a quarter clockwise.
    const Case cases[] = {
        {{0.0F, 0.0F}, {30, 50, 49, 89}},   // about its top-left corner: it hangs down to the left
        {{0.5F, 0.5F}, {60, 40, 79, 79}},   // about its centre
    };
    const std::uint8_t black[3] = {0, 0, 0};
    for (const auto& c : cases) {
        const auto image = Frame([&] {
            auto white = sprites.Draw("ui/white", {50, 50, 40, 20});
            white.RotationDegrees = 90.0F;
            white.Pivot = c.pivot;
            renderer->DrawSprite(white);
        });
        const auto b = DrawnBounds(image, black);
        EXPECT_NEAR(b.Left, c.expected.Left, 1) << c.pivot.X;
        EXPECT_NEAR(b.Top, c.expected.Top, 1) << c.pivot.X;
        EXPECT_NEAR(b.Right, c.expected.Right, 1) << c.pivot.X;
        EXPECT_NEAR(b.Bottom, c.expected.Bottom, 1) << c.pivot.X;
    }
}

TEST_F(SoftwareRendererTest, DrawnTextStaysInsideWhatMeasureTextSays) {
    ASSERT_TRUE(renderer->FontsAvailable());
    const std::string text = "Twelve sheep wait on the hill";
    // The arguments after the text are the size, the width limit, whether to wrap and whether to
    // use bold; they have to match the draw below for the comparison to mean anything.
    const Vector2 measured = renderer->MeasureText(text, 16.0F, 100.0F, true, false);
    EXPECT_LE(measured.X, 100.0F);
    EXPECT_GT(measured.Y, 16.0F * 1.5F);  // it wrapped
    const auto image = Frame([&] {
        renderer->DrawText({.Text = text, .SizePixels = 16, .Box = {10, 10, 100, 200},
                            .Horizontal = HorizontalAlign::Left, .Vertical = VerticalAlign::Top});
    });
    const std::uint8_t black[3] = {0, 0, 0};
    const auto b = DrawnBounds(image, black);
    ASSERT_TRUE(b.Any());
    EXPECT_GE(b.Left, 10);
    EXPECT_GE(b.Top, 10);
    // The box starts at 10, and the extra pixel leaves room for rounding and soft glyph edges.
    EXPECT_LE(b.Right, 10 + static_cast<int>(measured.X) + 1);
    EXPECT_LE(b.Bottom, 10 + static_cast<int>(measured.Y) + 1);
    // Without a lower bound a measurement far too wide would pass. The 12 px allow for the empty
    // space beside the glyphs.
    EXPECT_GT(b.Right - b.Left, static_cast<int>(measured.X) - 12);  // and it used that width
}

TEST_F(SoftwareRendererTest, BestFitShrinksTextIntoItsBox) {
    ASSERT_TRUE(renderer->FontsAvailable());
    const Rect box{10, 100, 80, 20};
    const auto image = Frame([&] {
        // With wrapping off, the line can fit only by getting smaller, somewhere between 40 px and
        // the minimum of 6.
        renderer->DrawText({.Text = "Shepherd of the year", .SizePixels = 40, .Box = box, .Wrap = false, .BestFit = true,
                            .MinSizePixels = 6});
    });
    const std::uint8_t black[3] = {0, 0, 0};
    const auto b = DrawnBounds(image, black);
    ASSERT_TRUE(b.Any());
    EXPECT_GE(b.Left, 10);
    EXPECT_LE(b.Right, 90);
    EXPECT_GE(b.Top, 100);
    // The box reaches down to 100 + 20 = 120, so this also shows that the shrunken text is not
    // pushed out vertically.
    EXPECT_LE(b.Bottom, 120);
}

TEST_F(SoftwareRendererTest, ScreenshotNeedsAFinishedFrame) {
    RenderTesting::TempContent dir;
    Engine::Log::Capture log;
    renderer->BeginFrame({});
    // Between BeginFrame and EndFrame there is no finished picture to save, so the call returns
    // false and logs the single error counted below.
    EXPECT_FALSE(renderer->SaveScreenshot(dir.Path() / "mid.png"));
    renderer->EndFrame();
    // The folder "shots" does not exist yet, so saving has to create it.
    EXPECT_TRUE(renderer->SaveScreenshot(dir.Path() / "shots" / "done.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "shots" / "done.png"));
    EXPECT_EQ(log.Errors().size(), 1U);
}

TEST(SoftwareRendererContent, PngSpritesAndBrokenFiles) {
    RenderTesting::TempContent content;
    content.Write("art/broken.svg", "<svg this is not a picture");
    // Well-formed SVG, but with neither width, height nor viewBox, so no size can be worked out.
    // The file above it is not even a valid document.
    content.Write("art/nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>");
    // A PNG made by the renderer itself: 16 x 8, orange.
    {
        // The block ends this renderer once the PNG is on disk; everything after it works from the
        // file alone.
        auto maker = SdlRenderer::CreateSoftware({16, 8}, {.ContentDir = content.Path()});
        ASSERT_NE(maker, nullptr);
        maker->BeginFrame({1.0F, 0.65F, 0.15F, 1.0F});
        maker->EndFrame();
        ASSERT_TRUE(maker->SaveScreenshot(content.Path() / "art" / "tile.png"));
    }
    // Capturing starts only now, so that the error counts cover the loading and nothing from
    // making the tile.
    Engine::Log::Capture log;
    SpriteLibrary sprites(content.Path());
    const auto tile = sprites.Find("tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->SourceTexture->Width, 16);
    EXPECT_EQ(tile->SourceTexture->Height, 8);
    EXPECT_EQ(sprites.Find("broken"), nullptr);
    EXPECT_EQ(sprites.Find("nosize"), nullptr);
    EXPECT_EQ(sprites.Find("missing"), nullptr);
    EXPECT_EQ(sprites.Find("missing"), nullptr);  // reported once
    // "broken", "nosize" and "missing" give one error each; the second request for "missing" adds
    // none, so failures are remembered per name.
    EXPECT_EQ(log.Errors().size(), 3U);

    auto renderer = SdlRenderer::CreateSoftware({32, 32}, {.ContentDir = content.Path()});
    ASSERT_NE(renderer, nullptr);
    // Resets the count, so that the next check sees only what the renderer itself logs.
    log.Clear();
    // A texture naming a file that does not load draws nothing and does not crash.
    auto badTexture = std::make_shared<Texture>(Texture{10, 10, "broken"});
    auto bad = std::make_shared<Sprite>(Sprite{badTexture, {0, 0, 10, 10}});
    renderer->BeginFrame({0, 0, 0, 1});
    // Drawn three times to show that the failed load is reported once and not for each draw; the
    // count below is 1.
    for (int i = 0; i < 3; ++i) renderer->DrawSprite({.Picture = bad, .Dest = {0, 0, 32, 32}});
    renderer->DrawSprite({.Picture = tile, .Dest = {0, 0, 16, 16}});
    renderer->EndFrame();
    EXPECT_EQ(log.Errors().size(), 1U);
    const auto image = renderer->ReadPixels();
    ASSERT_TRUE(image.has_value());
    // The orange tile has full red and is drawn last, so the failed sprite before it did not stop
    // the rest of the frame.
    EXPECT_EQ(image->At(4, 4)[0], 255);  // the PNG
    EXPECT_EQ(image->At(20, 20)[0], 0);  // nothing from the broken one
}

TEST(SoftwareRendererContent, ConfigStyleTextureIdsResolveUnderContent) {
    // Game config names pictures as "art/....svg" with no size; the renderer reads the size itself.
    auto renderer = SdlRenderer::CreateSoftware({16, 16});
    ASSERT_NE(renderer, nullptr);
    Engine::Log::Capture log;
    // The id carries its folder and extension, unlike the short keys given to SpriteLibrary
    // elsewhere. Both the size and the sprite's source rectangle are left at zero, so the renderer
    // has to take them from the file.
    auto texture = std::make_shared<Texture>(Texture{0, 0, "art/ui/white.svg"});
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite({.Picture = std::make_shared<Sprite>(Sprite{texture, {}}), .Dest = {0, 0, 16, 16}});
    renderer->EndFrame();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(renderer->ReadPixels()->At(8, 8)[0], 255);
}

TEST(SoftwareRendererFonts, AMissingFontDrawsNoTextButStillMeasures) {
    Engine::Log::Capture log;
    auto renderer = SdlRenderer::CreateSoftware({64, 64}, {.FontRegular = "/nonexistent/DejaVuSans.ttf"});
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame({0, 0, 0, 1});
    // Two different texts, so the single error counted below belongs to the font and not to a
    // text.
    renderer->DrawText({.Text = "Baa", .Box = {0, 0, 64, 64}});
    renderer->DrawText({.Text = "Baa again", .Box = {0, 0, 64, 64}});
    renderer->EndFrame();
    EXPECT_EQ(log.Errors().size(), 1U);
    EXPECT_TRUE(log.Contains("DejaVu Sans not found"));
    // Measuring still gives a width above zero, so code that lays out by text size does not
    // collapse when there is no font.
    EXPECT_GT(renderer->MeasureText("Baa", 20.0F, 0.0F, false, false).X, 0.0F);
    const std::uint8_t black[3] = {0, 0, 0};
    EXPECT_FALSE(DrawnBounds(*renderer->ReadPixels(), black).Any());
}

TEST(ArtFiles, SvgSizeFromWidthHeightOrViewBox) {
    struct Case {
        const char* svg;
        int w, h;
    };
    // Width and height win over the viewBox, and percentages count as not given. With only a width
    // of 60 and a viewBox of 30 x 20, the height follows the ratio: 60 * 20 / 30 = 40. Points are
    // converted at 96 / 72, so 24pt by 12pt is 32 x 16. Commas in the viewBox and single quotes
    // are accepted too.
    const Case cases[] = {
        {R"(<svg width="96" height="48" viewBox="0 0 10 10">)", 96, 48},
        {R"(<svg viewBox="0 0 120 64">)", 120, 64},
        {R"(<svg width="100%" height="100%" viewBox="0,0,30,20">)", 30, 20},
        {R"(<svg width="60" viewBox="0 0 30 20">)", 60, 40},
        {R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" height='12pt' width='24pt'>)", 32, 16},
    };
    for (const auto& c : cases) {
        const auto size = ParseSvgSize(c.svg);
        ASSERT_TRUE(size.has_value()) << c.svg;
        EXPECT_EQ(size->Width, c.w) << c.svg;
        EXPECT_EQ(size->Height, c.h) << c.svg;
    }
    EXPECT_FALSE(ParseSvgSize("<svg>").has_value());
    EXPECT_FALSE(ParseSvgSize("not svg at all").has_value());
}

TEST(ArtFiles, SliceMarginsBesideTheSprite) {
    RenderTesting::TempContent content;
    content.Write("art/a.slice.json", R"({"left": 4, "right": 5, "top": 6, "bottom": 7})");
    content.Write("art/bad.slice.json", R"({"left": -3})");
    Engine::Log::Capture log;
    // The margins are found by swapping the picture's extension for .slice.json. The picture
    // itself is never created here, so only the JSON file is read.
    const auto a = ReadSliceBorders(content.Path() / "art" / "a.svg");
    EXPECT_FLOAT_EQ(a.Left, 4);
    EXPECT_FLOAT_EQ(a.Bottom, 7);
    // Having no margins file is normal and stays silent, which is checked before the bad file adds
    // its error.
    EXPECT_TRUE(ReadSliceBorders(content.Path() / "art" / "none.svg").IsEmpty());
    EXPECT_TRUE(log.Errors().empty());
    // A negative margin makes the result empty and logs an error, so a bad file leaves the sprite
    // unsliced.
    EXPECT_TRUE(ReadSliceBorders(content.Path() / "art" / "bad.svg").IsEmpty());
    EXPECT_EQ(log.Errors().size(), 1U);
    SpriteLibrary sprites;
    EXPECT_FLOAT_EQ(sprites.Borders("ui/panel").Left, 28);
}

TEST_F(SoftwareRendererTest, ASpriteKeptAtOneSizeLooksAsWhenFirstDrawnAndFollowsASizeChange) {
    // The 5 px offset keeps the star away from the frame's edges, and the tint is the same for
    // both sizes, so the size is the only thing that varies.
    const auto draw = [&](float size) {
        return Frame([&] {
            auto star = sprites.Draw("ui/star", {5, 5, size, size});
            star.Tint = PaletteColor("orange");
            renderer->DrawSprite(star);
        });
    };
    const Image first = draw(50);
    draw(50);
    const Image kept = draw(50);  // drawn from a copy made at 50 x 50
    EXPECT_EQ(renderer->Stats().StretchedCopies, 1U);
    // The copy may differ from the direct drawing by rounding only, at most 2 per channel.
    EXPECT_EQ(RenderTesting::PixelsOff(first, kept, 2), 0U);
    const Image scaledFirst = draw(70);
    draw(70);
    const Image scaledKept = draw(70);
    // The new size gets a second copy; the one made for 50 x 50 does not serve it.
    EXPECT_EQ(renderer->Stats().StretchedCopies, 2U);
    EXPECT_EQ(RenderTesting::PixelsOff(scaledFirst, scaledKept, 2), 0U);
    // Makes sure the comparisons above could fail at all: had the old copy been reused, the
    // pictures at 50 and 70 would be the same.
    EXPECT_GT(RenderTesting::PixelsOff(kept, scaledKept, 2), 0U);
}

TEST(SoftwareRendererCache, StretchedCopiesStayWithinTheirByteLimit) {
    RendererOptions options;
    options.StretchCacheBytes = 64U * 64U * 4U * 6U;  // six 64 x 64 copies
    auto renderer = SdlRenderer::CreateSoftware({160, 240}, options);
    ASSERT_NE(renderer, nullptr);
    SpriteLibrary sprites;
    // Each size is drawn in three frames in a row so that a copy is made for it. All 24 copies,
    // from 40 x 40 to 63 x 63, would need 259216 bytes against a limit of 98304, so older ones
    // have to go along the way.
    for (int size = 40; size < 64; ++size) {
        for (int i = 0; i < 3; ++i) {
            renderer->BeginFrame({0, 0, 0, 1});
            renderer->DrawSprite(sprites.Draw("ui/star", {0, 0, static_cast<float>(size), static_cast<float>(size)}));
            renderer->EndFrame();
            EXPECT_LE(renderer->Stats().StretchedBytes, options.StretchCacheBytes);
        }
    }
    // A renderer that made no copies would also stay under the limit; this rules that out.
    EXPECT_GT(renderer->Stats().StretchedCopies, 0U);
}

TEST_F(SoftwareRendererTest, ASpritePartlyOffTheSurfaceShowsItsVisiblePart) {
    const auto draw = [&](float at) { return Frame([&] { renderer->DrawSprite(sprites.Draw("ui/star", {at, at, 64, 64})); }); };
    const Image whole = draw(0);
    // At -20 the star loses its first 20 rows and columns, and 64 - 20 = 44 remain.
    const Image cut = draw(-20);
    int differ = 0;
    for (int y = 0; y < 44; ++y) {
        // Pixel (0, 0) of the cut picture is (20, 20) of the whole one. All four bytes must match,
        // so clipping may neither shift nor rescale the star.
        for (int x = 0; x < 44; ++x) differ += std::memcmp(cut.At(x, y), whole.At(x + 20, y + 20), 4) != 0 ? 1 : 0;
    }
    EXPECT_EQ(differ, 0);
    // At -64 the sprite ends exactly where the surface begins, so not one pixel may appear.
    EXPECT_FALSE(DrawnBounds(draw(-64), std::array<std::uint8_t, 3>{0, 0, 0}.data()).Any());
}

// A large picture turning far past the frame's edges (a sunburst behind a popup) is clipped
// like any other, at every angle.
TEST_F(SoftwareRendererTest, ALargeTurningPictureBeyondTheFrameIsClipped) {
    // Runs through 48 angles, so the far corners of the 900 px square cross the frame's edges in
    // many different ways.
    for (float angle = 0.0F; angle < 360.0F; angle += 7.5F) {
        const auto image = Frame([&] {
            auto rays = sprites.Draw("popups/gameover_rays", {-300, -400, 900, 900});
            rays.RotationDegrees = angle;
            renderer->DrawSprite(rays);
        });
        EXPECT_EQ(image.Width, 160) << angle;
    }
}

namespace {

// A picture of four coloured quarters made by the renderer itself, as PNG in the content.
void WriteQuarters(const RenderTesting::TempContent& content, int side) {
    // Paints the picture with a renderer of exactly its size, so one unit is one pixel in the
    // file. A failed ASSERT leaves only this function and not the test that called it.
    auto maker = SdlRenderer::CreateSoftware({side, side}, {.ContentDir = content.Path()});
    ASSERT_NE(maker, nullptr);
    const float h = static_cast<float>(side) / 2.0F;
    maker->BeginFrame({0.9F, 0.2F, 0.1F, 1});
    maker->FillRect({h, 0, h, h}, {0.1F, 0.7F, 0.2F, 1});
    maker->FillRect({0, h, h, h}, {0.2F, 0.3F, 0.9F, 1});
    // Half transparent, but blended over the opaque clear colour, so the saved picture is opaque
    // throughout. The test on skipped clears depends on that.
    maker->FillRect({h, h, h, h}, {1.0F, 0.9F, 0.3F, 0.5F});
    maker->FillRect({2, 2, 3, 5}, {1, 1, 1, 1});  // no two turns of it look alike
    maker->EndFrame();
    ASSERT_TRUE(maker->SaveScreenshot(content.Path() / "art" / "quarters.png"));
}

}  // namespace

// Drawn at its own size, a turned or radially cut picture takes each pixel from where the
// unturned picture has it (no shift, no stretch).
TEST(SoftwareRendererMapping, TurnedAndRadialDrawsSampleWhereThePlainDrawDoes) {
    RenderTesting::TempContent content;
    WriteQuarters(content, 32);
    SpriteLibrary sprites(content.Path());
    auto renderer = SdlRenderer::CreateSoftware({32, 32}, {.ContentDir = content.Path()});
    ASSERT_NE(renderer, nullptr);
    const auto frame = [&](float degrees, float fill) {
        renderer->BeginFrame({0, 0, 0, 1});
        auto draw = sprites.Draw("quarters", {0, 0, 32, 32});
        draw.RotationDegrees = degrees;
        // A full amount leaves the fill mode alone, so the plain and turned frames take the
        // ordinary path and not the radial one.
        if (fill < 1.0F) {
            draw.Fill = FillMethod::Radial360;
            draw.FillAmount = fill;
        }
        renderer->DrawSprite(draw);
        renderer->EndFrame();
        return *renderer->ReadPixels();
    };
    const Image plain = frame(0.0F, 1.0F);
    const Image turned = frame(90.0F, 1.0F);  // clockwise about the centre
    const Image cut = frame(0.0F, 0.75F);     // all but the top-left quarter
    int turnedOff = 0;
    int cutOff = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // A clockwise quarter turn sends column x to row x and row y to column 31 - y, so
            // pixel (x, y) is looked up at (y, 31 - x). The turned top right corner (31, 0), for
            // example, comes from the plain top left (0, 0).
            turnedOff += std::memcmp(turned.At(x, y), plain.At(y, 31 - x), 4) != 0 ? 1 : 0;
            const std::uint8_t black[4] = {0, 0, 0, 255};
            // Three quarters clockwise from 12 o'clock end at 9 o'clock, which leaves the 16 x 16
            // block at the top left showing the black clear; all other pixels must equal the plain
            // drawing.
            cutOff += std::memcmp(cut.At(x, y), x < 16 && y < 16 ? black : plain.At(x, y), 4) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(turnedOff, 0);
    EXPECT_EQ(cutOff, 0);
}

// A turned picture hundreds of pixels across at a phone's and a tablet's size (a popup's
// sparkle at 1080 x 1920 crashed the game: SDL's own triangle filler overflowed there and
// read far outside the picture). Inside the circle every turn covers, the picture's own
// colour at the draw's alpha; outside the square's reach, nothing.
TEST(SoftwareRendererLarge, ATurnedPictureHundredsOfPixelsAcrossKeepsToItsOwnPixels) {
    RenderTesting::TempContent content;
    content.Write("art/solid.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#20C040"/></svg>)");
    SpriteLibrary sprites(content.Path());
    struct Case {
        SizeI screen;
        float side;
    };
    const Case cases[] = {{{1080, 1920}, 850.0F}, {{1536, 2048}, 1400.0F}};
    // The fill colour at alpha 201 over black, with the division cut to whole numbers: 25, 151 and
    // 50.
    const int expected[3] = {0x20 * 201 / 255, 0xC0 * 201 / 255, 0x40 * 201 / 255};
    for (const auto& c : cases) {
        auto renderer = SdlRenderer::CreateSoftware(c.screen, {.ContentDir = content.Path()});
        ASSERT_NE(renderer, nullptr);
        const float cx = static_cast<float>(c.screen.Width) / 2.0F;
        const float cy = static_cast<float>(c.screen.Height) / 2.0F;
        for (const float angle : {10.0F, 33.0F, 45.0F, 100.0F, 212.0F}) {
            renderer->BeginFrame({0, 0, 0, 1});
            auto draw = sprites.Draw("solid", {cx - c.side / 2.0F, cy - c.side / 2.0F, c.side, c.side});
            draw.RotationDegrees = angle;
            draw.Tint.A = 201.0F / 255.0F;
            renderer->DrawSprite(draw);
            renderer->EndFrame();
            const auto image = renderer->ReadPixels();
            ASSERT_TRUE(image.has_value());
            int wrong = 0;
            // Looks at every third pixel in both directions, one in nine, since these frames have
            // millions of pixels and are drawn at five angles.
            for (int y = 0; y < image->Height; y += 3) {
                for (int x = 0; x < image->Width; x += 3) {
                    // Measures from the middle of the pixel, hence the half.
                    const float d = std::hypot(static_cast<float>(x) + 0.5F - cx, static_cast<float>(y) + 0.5F - cy);
                    const auto* p = image->At(x, y);
                    // A square of side s always covers the circle of radius s / 2 and never
                    // reaches past half its diagonal, 0.7071 * s. For 850 px this means colour
                    // below 423 and black above about 603. In between, the answer depends on the
                    // angle and is not checked.
                    if (d < c.side / 2.0F - 2.0F) {
                        for (int k = 0; k < 3; ++k) wrong += std::abs(p[k] - expected[k]) > 2 ? 1 : 0;
                    } else if (d > c.side * 0.7072F + 2.0F) {
                        wrong += p[0] + p[1] + p[2] != 0 ? 1 : 0;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << c.screen.Width << " x " << c.screen.Height << " at " << angle << " degrees";
        }
    }
}

// The victory popup's own sparkle as it turned when the game crashed, and on a tablet.
TEST(SoftwareRendererLarge, TheTurningSparkleAtPhoneAndTabletSizes) {
    SpriteLibrary sprites;
    for (const SizeI screen : {SizeI{1080, 1920}, SizeI{1536, 2048}}) {
        auto renderer = SdlRenderer::CreateSoftware(screen);
        ASSERT_NE(renderer, nullptr);
        // Scales the sparkle with the screen's width: 850 px at 1080 becomes about 1209 px at
        // 1536.
        const float side = 850.0F * static_cast<float>(screen.Width) / 1080.0F;
        const float cx = static_cast<float>(screen.Width) / 2.0F;
        const float cy = static_cast<float>(screen.Height) / 2.0F;
        // The uneven step gives 13 angles from 3 to 351 degrees, none of them a multiple of a
        // right angle.
        for (float angle = 3.0F; angle < 360.0F; angle += 29.0F) {
            renderer->BeginFrame({0, 0, 0, 1});
            auto sparkle = sprites.Draw("effects/sparkle", {cx - side / 2.0F, cy - side / 2.0F, side, side});
            sparkle.RotationDegrees = angle;
            sparkle.Tint = {1.0F, 0.957F, 0.863F, 201.0F / 255.0F};
            renderer->DrawSprite(sparkle);
            renderer->EndFrame();
            const auto image = renderer->ReadPixels();
            ASSERT_TRUE(image.has_value());
            // Its white heart, tinted, at the centre; the frame's corners untouched.
            const auto* heart = image->At(static_cast<int>(cx), static_cast<int>(cy));
            // Full red at alpha 201 over black is 201. The tint's blue of 0.863 is 220, and 220 *
            // 201 / 255 gives 173.
            EXPECT_NEAR(heart[0], 201, 3) << angle;
            EXPECT_NEAR(heart[2], 0xDC * 201 / 255, 3) << angle;
            // The sparkle reaches about 601 px from the centre on the smaller screen, while the
            // corners are about 1101 px away, so they must stay black at any angle.
            EXPECT_EQ(image->At(0, 0)[0] + image->At(screen.Width - 1, screen.Height - 1)[0], 0) << angle;
        }
    }
}

// The clear is left out only when the frame's first drawing hides it everywhere.
TEST(SoftwareRendererClear, SkippedUnderAnOpaqueFullScreenFirstDrawingOnly) {
    RenderTesting::TempContent content;
    WriteQuarters(content, 32);
    content.Write("art/glass.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#FFFFFF" fill-opacity="0.5"/></svg>)");
    SpriteLibrary sprites(content.Path());
    auto renderer = SdlRenderer::CreateSoftware({40, 30}, {.ContentDir = content.Path()});
    ASSERT_NE(renderer, nullptr);
    struct Case {
        const char* name;
        std::function<void()> first;
        bool skipped;
    };
    // Builds a drawing to be run later. The inner lambda copies the parameters, because they are
    // gone once this call returns; the renderer and the sprites are taken by reference from the
    // test.
    const auto sprite = [&](const char* key, Rect dest, float alpha, float degrees) {
        return [&, key, dest, alpha, degrees] {
            auto draw = sprites.Draw(key, dest);
            draw.Tint.A = alpha;
            draw.RotationDegrees = degrees;
            renderer->DrawSprite(draw);
        };
    };
    // The 40 x 30 frame has to be covered to its last row, so a height of 29 is not enough. The
    // turned picture does cover the frame at 5 degrees, yet the clear is still made: rotation
    // alone rules the shortcut out.
    const Case cases[] = {
        {"opaque picture over everything", sprite("quarters", {-2, -1, 44, 32}, 1.0F, 0.0F), true},
        {"opaque rectangle over everything", [&] { renderer->FillRect({0, 0, 40, 30}, {0, 1, 0, 1}); }, true},
        {"translucent picture", sprite("glass", {0, 0, 40, 30}, 1.0F, 0.0F), false},
        {"opaque picture drawn translucent", sprite("quarters", {0, 0, 40, 30}, 0.9F, 0.0F), false},
        {"opaque picture short of an edge", sprite("quarters", {0, 0, 40, 29}, 1.0F, 0.0F), false},
        {"opaque picture turned", sprite("quarters", {-20, -20, 80, 70}, 1.0F, 5.0F), false},
        {"text first", [&] { renderer->DrawText({.Text = "Baa", .Box = {0, 0, 40, 30}}); }, false},
    };
    for (const auto& c : cases) {
        // A frame of magenta under the drawing, then one with a blue clear.
        renderer->BeginFrame({1, 0, 1, 1});
        renderer->EndFrame();
        // The counter keeps growing over the renderer's life, and the magenta frames may have
        // changed it too, so only the difference over the second frame is compared.
        const auto before = renderer->Stats().ClearsSkipped;
        renderer->BeginFrame({0, 0, 1, 1});
        c.first();
        renderer->EndFrame();
        EXPECT_EQ(renderer->Stats().ClearsSkipped - before, c.skipped ? 1U : 0U) << c.name;
        // Nothing of the frame before shows through.
        const auto image = renderer->ReadPixels();
        int left = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const auto* p = image->At(x, y);
                // Recognises the magenta of the previous frame: red and blue high, green low. The
                // blue clear has no red and does not count, so a hit means the clear was skipped
                // where something still showed.
                left += p[0] > 200 && p[2] > 200 && p[1] < 60 ? 1 : 0;
            }
        }
        EXPECT_EQ(left, 0) << c.name;
    }
}

// Each cache keeps within its bytes, dropping what was drawn longest ago, but never what
// the frame drew: a frame that needs more than the limit is not rasterised afresh each time.
TEST(SoftwareRendererCache, PicturesAndTextsStayWithinTheirBytesWithoutRedrawingAFrame) {
    RendererOptions options;
    options.PictureCacheBytes = 48U << 10U;
    options.TextCacheBytes = 48U << 10U;
    auto renderer = SdlRenderer::CreateSoftware({160, 240}, options);
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->FontsAvailable());
    SpriteLibrary sprites;
    const char* keys[] = {"ui/star", "ui/badge", "ui/panel", "ui/button"};
    std::size_t most = 0;
    for (int i = 0; i < 24; ++i) {
        // The sides run 16, 19, 22.6, 26.9, 32 and 38, a quarter octave apart, so each needs its
        // own picture. With four keys for six sizes, the 24 frames make 24 different pictures.
        const float side = 16.0F * std::exp2(static_cast<float>(i % 6) / 4.0F);  // a size step of its own
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawSprite(sprites.Draw(keys[i / 6], {0, 0, side, side}));
        // The number changes in each frame, so no text can be served from one drawn earlier.
        renderer->DrawText({.Text = "Flock " + std::to_string(i * 1000), .SizePixels = 12, .Box = {0, 100, 160, 40}});
        renderer->EndFrame();
        const auto stats = renderer->Stats();
        // Checked after each frame and not just at the end, since the cache must not stay above
        // its limit in between either.
        EXPECT_LE(stats.PictureBytes, options.PictureCacheBytes) << i;
        EXPECT_LE(stats.TextBytes, options.TextCacheBytes) << i;
        most = std::max(most, stats.PictureBytes + stats.TextBytes);
    }
    // Were little ever stored, the limits above would hold without being tested; the peak has to
    // pass half of the two limits together, 49152 bytes.
    EXPECT_GT(most, (options.PictureCacheBytes + options.TextCacheBytes) / 2);  // the limits were reached
    // Eight large pictures in one frame, over the limit: kept while drawn.
    const auto bigFrame = [&] {
        renderer->BeginFrame({0, 0, 0, 1});
        // The widths go from 30 to 93 px in steps of 9 at a fixed height, so one frame asks for
        // the same badge at eight sizes.
        for (int i = 0; i < 8; ++i) renderer->DrawSprite(sprites.Draw("ui/badge", {0, 0, 30.0F + 9.0F * static_cast<float>(i), 40}));
        renderer->EndFrame();
    };
    bigFrame();
    // Taken after the first large frame, which may rasterise what it needs. The two repeats must
    // add nothing, which fails if a picture is dropped while its own frame still uses it.
    const auto rasterised = renderer->Stats().Rasterisations;
    bigFrame();
    bigFrame();
    EXPECT_EQ(renderer->Stats().Rasterisations, rasterised);
}
