#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "engine/UI/DrawOrder.h"
#include "tests/game/MVC_UI/Popups/NetworkPopupFixture.h"

// Pictures of the no-connection and leave-match popups for a person to look at:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='NetworkPopupScreenshots.*'
// writes them to $RAMFOLD_SHOTS_DIR, else /tmp/ramfold-popups.
namespace {

using namespace RamfoldTests::NetworkPopups;

struct NetworkPopupScreenshots : ::testing::Test, NetworkPopupFixture {
    NetworkPopupScreenshots() {
        renderer = Engine::Render::SdlRenderer::CreateSoftware({540, 960}, {});
        scenes.SetScreenSize({540.0F, 960.0F});
        scenes.SetSpriteLibrary(std::make_shared<Engine::Render::SpriteLibrary>());
        if (renderer) scenes.SetTextMeasurer(Engine::UI::MeasureTextWith(*renderer));
        // A match under the popups, so the shade shows what it covers.
        auto& backdrop = panel->CreateChild("Backdrop");
        backdrop.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        backdrop.SetSizeDelta({0.0F, 0.0F});
        backdrop.AddComponent<Engine::UI::Image>().SpriteKey = "match/background";
    }

    void Shot(const std::string& name) {
        ASSERT_NE(renderer, nullptr);
        for (int i = 0; i < 20; ++i) Frame();
        drawer.Draw(scenes, *renderer);
        const char* dir = std::getenv("RAMFOLD_SHOTS_DIR");
        const std::filesystem::path folder = dir != nullptr ? dir : "/tmp/ramfold-popups";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer->SaveScreenshot(folder / (name + ".png")));
    }

    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
    Engine::UI::FrameDrawer drawer;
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
