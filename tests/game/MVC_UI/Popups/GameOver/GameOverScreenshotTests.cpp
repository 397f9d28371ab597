#include <gtest/gtest.h>

#include <string>

#include "tests/game/MVC_UI/Popups/GameOver/GameOverFixture.h"
#include "tests/game/MVC_UI/ScreenShots.h"

// Pictures of the game-over popup for a person to look at:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='GameOverScreenshots.*'
// writes them to $RAMFOLD_SHOTS_DIR, else /tmp/ramfold-popups.
namespace {

using namespace RamfoldTests::GameOver;

struct GameOverScreenshots : ::testing::Test, GameOverFixture {
    GameOverScreenshots() {
        auto& backdrop = panel->CreateChild("Backdrop");
        backdrop.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        backdrop.SetSizeDelta({0.0F, 0.0F});
        backdrop.AddComponent<Engine::UI::Image>().Color = {0.49F, 0.70F, 0.26F, 1.0F};
        auto& label = backdrop.CreateChild("Match");
        label.SetSizeDelta({900.0F, 200.0F});
        label.SetAnchoredPosition({0.0F, 780.0F});
        auto& text = label.AddComponent<Engine::UI::Text>();
        text.SetText("Match screen under the popup");
        text.FontSize = 64.0F;
    }

    // Both phone sizes, after the opening animation has played.
    void Shots(const std::string& name) {
        for (const auto size : {Engine::Render::SizeI{1080, 1920}, Engine::Render::SizeI{540, 960}}) {
            // The new renderer takes over the scenes' text measuring before the old one goes.
            shots = std::make_unique<RamfoldTests::ScreenShots>(scenes, size, "/tmp/ramfold-popups");
            ASSERT_TRUE(shots->Ready());
            for (int i = 0; i < 90; ++i) Frame();
            EXPECT_TRUE(shots->Write(name + "_" + std::to_string(size.Width) + ".png"));
        }
    }

    std::unique_ptr<RamfoldTests::ScreenShots> shots;
};

TEST_F(GameOverScreenshots, DISABLED_WinAndLoss) {
    Make();
    Result(true, 4, 10, 5);
    gameOver->Show("Not_Set");
    Shots("game_over_win");
    gameOver->Hide();

    Result(false, 3, 10, 0);
    gameOver->Show("Not_Set");
    Shots("game_over_loss");
}

}  // namespace
