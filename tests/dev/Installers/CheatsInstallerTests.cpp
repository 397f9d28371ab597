/*
 * Checks the set-up that turns a hidden node of the main menu into the way to the cheats popup:
 * three presses close together open it, but not in production. The fixture builds a menu with an
 * inactive target and a container that holds the UI loader, the two things SetUpCheatsPanel needs.
 * Presses then take effect as the loop is stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dev/Installers/CheatsInstaller.h"
#include "engine/DI/DiContainer.h"
#include "game/CoreUtilities/DebugManager.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "tests/dev/MVC_UI/Popups/Cheats/CheatsFixture.h"

namespace {

using namespace RamfoldTests::Cheats;
namespace Dev = QuorvexGames::Ramfold::Installers::Dev;

// A main menu holding only the hidden target, as its template has it: off until the set-up.
struct CheatsPanelTest : ::testing::Test, CheatsFixture {
    // The target starts inactive, so finding it active later proves that the set-up switched it
    // on.
    CheatsPanelTest() {
        container->BindInstance<Services::UILoader::IUILoader>(
            std::shared_ptr<Services::UILoader::IUILoader>(uiLoader));
        auto& target = menu.CreateChild("CheatsPanel");
        auto& button = target.CreateChild("ShowButton");
        button.AddComponent<Engine::UI::Image>();
        showButton = &button.AddComponent<Engine::UI::Button>();
        target.SetActive(false);
    }
    // Taps at the given frames of 100 ms, counted from the set-up.
    void TapAt(const std::vector<int>& frames, int last) {
        for (int frame = 1; frame <= last; ++frame) {
            for (const int f : frames)
                if (f == frame) showButton->Press();
            // The press comes before the step, so the tap belongs to the frame that is about to
            // run.
            loop.Step(0.1);
        }
    }

    std::shared_ptr<Engine::DI::DiContainer> container = std::make_shared<Engine::DI::DiContainer>();
    // The panel belongs to the CheatsFixture base, which is complete before this member is made.
    Engine::Scene::Node& menu = panel->CreateChild("MainMenuView");
    Engine::UI::Button* showButton = nullptr;
};

TEST_F(CheatsPanelTest, ThreeTapsOnTheTargetOpenThePopupOnlyOutsideProduction) {
    Dev::SetUpCheatsPanel(menu, *container);
    loop.Step(0.1);
    ASSERT_TRUE(menu.Find("CheatsPanel")->ActiveSelf());

    QuorvexGames::Ramfold::DebugManager::EnableLogs = true;
    TapAt({1, 2, 3}, 5);
    QuorvexGames::Ramfold::DebugManager::EnableLogs = false;
    EXPECT_FALSE(Shown());  // production: asked for, and kept hidden
    EXPECT_TRUE(log.Contains("the cheats stay hidden in production"));

    Open();
    cheats->Hide();
    TapAt({1, 2}, 30);  // their window ends with two taps
    // Two taps, then 3 seconds in all, then one more: the old taps must not count towards three.
    TapAt({1}, 5);
    EXPECT_FALSE(Shown());
    // Stops at the third frame, so the popup has to be up by the frame of the third tap.
    TapAt({1, 2, 3}, 3);
    EXPECT_TRUE(Shown());
}

TEST_F(CheatsPanelTest, AMenuWithoutTheTargetOrAContainerWithoutTheUILoaderIsAnErrorLine) {
    Engine::Scene::Node& bare = panel->CreateChild("OtherMenu");
    Dev::SetUpCheatsPanel(bare, *container);
    EXPECT_TRUE(log.Contains("the main menu has no CheatsPanel node"));

    Engine::DI::DiContainer empty;
    Dev::SetUpCheatsPanel(menu, empty);
    EXPECT_TRUE(log.Contains("the container lacks the UI loader"));
    // The menu does have the target here; without the UI loader it must stay switched off.
    EXPECT_FALSE(menu.Find("CheatsPanel")->ActiveSelf());
}

}  // namespace
