#include <gtest/gtest.h>

#include <string>

#include "engine/Device/SafeArea.h"
#include "tests/game/MVC_UI/ScreenShots.h"
#include "tests/game/MVC_UI/Screens/MainMenu/MainMenuFixture.h"

namespace {

using RamfoldTests::MainMenu::MainMenuFixture;

// For a person to look at, not a check:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='MainMenuScreenShots.*'
// writes the main menu, idle and blocked while a reward is granted, into
// $RAMFOLD_SHOTS_DIR (default /tmp/ramfold-shots).
TEST(MainMenuScreenShots, DISABLED_IdleAndGranting) {
    for (const Engine::Render::SizeI size : {Engine::Render::SizeI{540, 960}, Engine::Render::SizeI{1080, 1920}}) {
        MainMenuFixture f;
        RamfoldTests::ScreenShots shots(f.scenes, size, "/tmp/ramfold-shots");
        ASSERT_TRUE(shots.Ready());
        shots.Draw();
        Engine::Device::SetScreen(size);
        const std::string suffix = std::to_string(size.Width) + "x" + std::to_string(size.Height) + ".png";
        f.MakeMenu();
        f.menu->Show("Loading_Screen");
        f.Advance(100);
        EXPECT_TRUE(shots.Write("main_menu_idle_" + suffix));
        f.Pending(false);
        f.menu->Show("End_Game");
        f.Advance(100);
        EXPECT_TRUE(shots.Write("main_menu_granting_" + suffix));
        f.Advance(600);
        EXPECT_TRUE(f.log.Errors().empty()) << f.log.Errors().front();
    }
}

}  // namespace
