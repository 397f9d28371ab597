#include <gtest/gtest.h>

#include <string>

#include "engine/Device/SafeArea.h"
#include "tests/game/MVC_UI/ScreenShots.h"
#include "tests/game/MVC_UI/Screens/Loading/LoadingScreenFixture.h"

namespace {

using namespace RamfoldTests::Loading;

// For a person to look at, not a check:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='LoadingScreenShots.*'
// writes the loading screen at its start, half way and at its end into
// $RAMFOLD_SHOTS_DIR (default /tmp/ramfold-shots).
TEST(LoadingScreenShots, DISABLED_StartMiddleAndEnd) {
    for (const Engine::Render::SizeI size : {Engine::Render::SizeI{540, 960}, Engine::Render::SizeI{1080, 1920}}) {
        LoadingScreenFixture f;
        RamfoldTests::ScreenShots shots(f.scenes, size, "/tmp/ramfold-shots");
        ASSERT_TRUE(shots.Ready());
        // The canvas takes the renderer's size first, so the safe area is fitted to it.
        shots.Draw();
        Engine::Device::SetScreen(size);
        const std::string suffix = std::to_string(size.Width) + "x" + std::to_string(size.Height) + ".png";
        const auto shoot = [&](const std::string& name) {
            f.Frame();
            EXPECT_TRUE(shots.Write("loading_" + name + "_" + suffix));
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
