/*
 * Opens real windows through the platform layer, draws into them with the SDL renderer and reads
 * the pixels back to judge the result. One test forces SDL's own software driver and compares a
 * turned, tinted square with a colour worked out by hand. The other draws the same scene into a
 * window and into a memory renderer and compares the two. Both write their SVG art into a
 * temporary content folder first, since renderer and sprite library are given its path, and both
 * skip without a display.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdlib>

#include "engine/Platform/Window.h"
#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "tests/engine/Render/RenderTestSupport.h"

using namespace Engine;

// A window drawn by SDL's own software renderer (what a machine without a GPU driver gets):
// a turned picture hundreds of pixels across goes through SDL's triangle filler, which
// overflowed on triangles that large. Needs a display: runs under Xvfb, skipped elsewhere.
TEST(Window, SdlsSoftwareRendererDrawsALargeTurnedPictureFromItsOwnPixels) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    RenderTesting::TempContent content;
    // The fill covers the whole picture, so any pixel inside the turned square must have one known
    // colour, whatever the angle.
    content.Write("art/solid.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#20C040"/></svg>)");
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    Platform::WindowOptions options;
    options.Size = Render::SizeI{1080, 1920};
    auto window = Platform::Window::Open(options);
    ASSERT_NE(window, nullptr);
    // Drawn by SDL itself: in memory, the game's own rasteriser would draw it.
    auto renderer = Render::SdlRenderer::CreateForWindow(
        *window, {.ContentDir = content.Path(), .Window = Render::RendererOptions::WindowDrawing::Gpu});
    ::unsetenv("SDL_RENDER_DRIVER");
    // Checked only after the variable is cleared: a failed ASSERT returns at once and would
    // otherwise leave the driver forced for later tests in the process.
    ASSERT_NE(renderer, nullptr);
    renderer->KeepFramesForScreenshots(true);
    Render::SpriteLibrary sprites(content.Path());
    const auto out = renderer->OutputSize();
    const float cx = static_cast<float>(out.Width) / 2.0F;
    const float cy = static_cast<float>(out.Height) / 2.0F;
    // The side keeps its share of the width if the output is not 1080 wide: at 540 it would be
    // 425.
    const float side = 850.0F * static_cast<float>(out.Width) / 1080.0F;
    // Fill times alpha over black, rounded down: 32, 192 and 64 at 201/255 give 25, 151 and 50.
    const int expected[3] = {0x20 * 201 / 255, 0xC0 * 201 / 255, 0x40 * 201 / 255};
    for (const float angle : {10.0F, 45.0F, 212.0F}) {
        renderer->BeginFrame({0, 0, 0, 1});
        auto draw = sprites.Draw("solid", {cx - side / 2.0F, cy - side / 2.0F, side, side});
        draw.RotationDegrees = angle;
        draw.Tint.A = 201.0F / 255.0F;
        renderer->DrawSprite(draw);
        renderer->EndFrame();
        const auto image = renderer->ReadPixels();
        ASSERT_TRUE(image.has_value());
        int wrong = 0;
        for (int y = 0; y < image->Height; y += 5) {
            for (int x = 0; x < image->Width; x += 5) {
                const float d = std::hypot(static_cast<float>(x) + 0.5F - cx, static_cast<float>(y) + 0.5F - cy);
                // Samples stay in the circle inscribed in the square, which is covered at any
                // angle; 3 pixels less keeps them off the blended edges. A side of 850 gives a
                // radius of 422.
                if (d >= side / 2.0F - 3.0F) continue;
                const auto* p = image->At(x, y);
                for (int k = 0; k < 3; ++k) wrong += std::abs(p[k] - expected[k]) > 3 ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << angle;
    }
}

// A window drawn in memory shows exactly what the software renderer draws, and its frame
// follows the window when it is resized.
TEST(Window, DrawnInMemoryShowsTheSoftwareFrameAndFollowsAResize) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    RenderTesting::TempContent content;
    content.Write("art/badge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><circle cx="20" cy="20" r="18" fill="#E08030" fill-opacity="0.7"/></svg>)");
    Platform::WindowOptions options;
    options.Size = Render::SizeI{320, 240};
    auto window = Platform::Window::Open(options);
    ASSERT_NE(window, nullptr);
    const Render::RendererOptions drawing{.ContentDir = content.Path(), .Window = Render::RendererOptions::WindowDrawing::Software};
    auto renderer = Render::SdlRenderer::CreateForWindow(*window, drawing);
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->DrawsWindowInSoftware());
    Render::SpriteLibrary sprites(content.Path());
    // One lambda draws for both renderers, so they get identical calls. The half-clear rectangle
    // and badge overlap, which makes blending and draw order count.
    const auto draw = [&](Render::IRenderer& r) {
        r.BeginFrame({0.1F, 0.2F, 0.3F, 1.0F});
        r.FillRect({10, 10, 100, 50}, {0.9F, 0.9F, 0.2F, 0.5F});
        auto badge = sprites.Draw("badge", {60, 40, 120, 120});
        badge.RotationDegrees = 30.0F;
        r.DrawSprite(badge);
        r.DrawText({.Text = "Ready!", .SizePixels = 24.0F, .Box = {20, 150, 200, 40}});
        r.EndFrame();
    };
    for (const auto size : {Render::SizeI{320, 240}, Render::SizeI{200, 300}}) {
        window->Resize(size);
        // Pumped before the size is read, so a resize reported through window events has been
        // taken in.
        window->PumpEvents();
        const auto out = renderer->OutputSize();
        ASSERT_EQ(out.Width, size.Width);
        ASSERT_EQ(out.Height, size.Height);
        draw(*renderer);
        auto memory = Render::SdlRenderer::CreateSoftware(out, drawing);
        ASSERT_NE(memory, nullptr);
        draw(*memory);
        const auto shown = renderer->ReadPixels();
        const auto expected = memory->ReadPixels();
        ASSERT_TRUE(shown.has_value() && expected.has_value());
        ASSERT_EQ(shown->Width, out.Width);
        ASSERT_EQ(shown->Height, out.Height);
        // Compared byte for byte with no tolerance.
        EXPECT_EQ(shown->Rgba, expected->Rgba) << size.Width << " x " << size.Height;
    }
}
