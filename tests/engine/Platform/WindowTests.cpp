/*
 * Opens a real window, draws one frame through the SDL renderer, reads it back and pumps the event
 * queue once. The window comes first, because both the renderer and the FrameDriver are built on
 * it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Platform/FrameDriver.h"
#include "engine/Platform/Window.h"
#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"

using namespace Engine;

// Needs a display: runs under Xvfb (xvfb-run -a), skipped elsewhere.
TEST(Window, OpensDrawsAndPumpsUnderADisplay) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    Platform::WindowOptions options;
    options.Size = Render::SizeI{270, 480};
    options.SimulatedSafeArea = Platform::SafeAreaInsets{0, 20, 0, 10};
    auto window = Platform::Window::Open(options);
    ASSERT_NE(window, nullptr);
    const auto output = window->OutputSize();
    // At least, not exactly: on a high-DPI display the output has more pixels than the requested
    // window size.
    EXPECT_GE(output.Width, 270);
    EXPECT_GE(output.Height, 480);
    EXPECT_FLOAT_EQ(window->SafeArea().Y, 20.0F);

    auto renderer = Render::SdlRenderer::CreateForWindow(*window);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->OutputSize().Width, output.Width);
    // Requested before the frame is drawn, so that ReadPixels can still get at it after EndFrame.
    renderer->KeepFramesForScreenshots(true);
    Render::SpriteLibrary sprites;
    renderer->BeginFrame({0, 0, 1, 1});
    renderer->DrawSprite(sprites.Draw("ui/white", {0, 0, 10, 10}));
    renderer->EndFrame();
    const auto pixels = renderer->ReadPixels();
    ASSERT_TRUE(pixels.has_value());
    // The white sprite covers (5, 5), where the blue clear colour alone would leave channel 0 at
    // zero; (100, 100) lies outside the 10 by 10 sprite and shows the clear.
    EXPECT_EQ(pixels->At(5, 5)[0], 255);
    EXPECT_EQ(pixels->At(100, 100)[2], 255);
    Platform::FrameDriver driver(*window, renderer->VsyncActive());
    const auto events = driver.Pump();
    EXPECT_FALSE(events.QuitRequested);
    EXPECT_TRUE(driver.ShouldDraw());
    driver.Wait();
}
