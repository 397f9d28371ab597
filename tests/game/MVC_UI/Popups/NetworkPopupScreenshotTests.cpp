#include <gtest/gtest.h>

#include <string>

#include "tests/game/MVC_UI/Popups/NetworkPopupFixture.h"
#include "tests/game/MVC_UI/ScreenShots.h"

// Pictures of the no-connection and leave-match popups for a person to look at:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='NetworkPopupScreenshots.*'
// writes them to $RAMFOLD_SHOTS_DIR, else /tmp/ramfold-popups.
namespace {

using namespace RamfoldTests::NetworkPopups;

struct NetworkPopupScreenshots : ::testing::Test, NetworkPopupFixture {
    NetworkPopupScreenshots() {
        // A match under the popups, so the shade shows what it covers.
        auto& backdrop = panel->CreateChild("Backdrop");
        backdrop.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        backdrop.SetSizeDelta({0.0F, 0.0F});
        backdrop.AddComponent<Engine::UI::Image>().SpriteKey = "match/background";
    }

    void Shot(const std::string& name) {
        ASSERT_TRUE(shots.Ready());
        for (int i = 0; i < 20; ++i) Frame();
        EXPECT_TRUE(shots.Write(name + ".png"));
    }

    RamfoldTests::ScreenShots shots{scenes, {540, 960}, "/tmp/ramfold-popups"};
};

TEST_F(NetworkPopupScreenshots, DISABLED_NoInternet) {
    MakeNoInternet();
    noInternet->Show("No_Internet");
    Shot("no_internet");
}

TEST_F(NetworkPopupScreenshots, DISABLED_ExitGame) {
    MakeExitGame();
    exitGame->Show("Settings");
    Shot("exit_game");
}

}  // namespace
