#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Device/SafeArea.h"
#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/DrawOrder.h"
#include "tests/game/MVC_UI/Screens/Loading/LoadingScreenFixture.h"

namespace {

using namespace RamfoldTests::Loading;

// For a person to look at, not a check:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='LoadingScreenShots.*'
// writes the loading screen at its start, half way and at its end into
// $RAMFOLD_SHOTS_DIR (default /tmp/ramfold-shots).
TEST(LoadingScreenShots, DISABLED_StartMiddleAndEnd) {
    const char* env = std::getenv("RAMFOLD_SHOTS_DIR");
    const std::filesystem::path dir = env != nullptr && *env != '\0' ? env : "/tmp/ramfold-shots";
    std::filesystem::create_directories(dir);
    for (const Engine::Render::SizeI size : {Engine::Render::SizeI{540, 960}, Engine::Render::SizeI{1080, 1920}}) {
        LoadingScreenFixture f;
        auto renderer = Engine::Render::SdlRenderer::CreateSoftware(size, {});
        ASSERT_NE(renderer, nullptr);
        f.scenes.SetSpriteLibrary(std::make_shared<Engine::Render::SpriteLibrary>(Engine::Settings::ContentDirectory()));
        f.scenes.SetTextMeasurer(Engine::UI::MeasureTextWith(*renderer));
        Engine::UI::FrameDrawer drawer;
        // The canvas takes the renderer's size first, so the safe area is fitted to it.
        drawer.Draw(f.scenes, *renderer);
        Engine::Device::SetScreen(size);
        const std::string suffix = std::to_string(size.Width) + "x" + std::to_string(size.Height) + ".png";
        const auto shoot = [&](const std::string& name) {
            f.Frame();
            drawer.Draw(f.scenes, *renderer);
            EXPECT_TRUE(renderer->SaveScreenshot(dir / ("loading_" + name + "_" + suffix)));
        };

        f.Start();
        shoot("start");
        f.Advance(1500.0);
        f.Real(0.4F);
        f.checker->available = false;
        f.Advance(600.0);
        shoot("middle");
        f.Real(1.0F);
        f.Advance(600.0);
        shoot("end");
        EXPECT_EQ(f.Text(), "100%");
        EXPECT_TRUE(f.log.Errors().empty()) << f.log.Errors().front();
    }
}

}  // namespace
