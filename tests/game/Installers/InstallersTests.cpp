#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Sdk/Analytics.h"
#include "game/Services/UILoader/IUILoader.h"
#include "tests/app/BootedGame.h"
#include "tests/engine/StorageTempDir.h"

namespace {

using QuorvexGames::Ramfold::Services::UILoader::IUILoader;

std::vector<std::string> StepsStarted() {
    std::vector<std::string> steps;
    for (const auto& event : Engine::Sdk::Analytics::LoggedEvents()) {
        if (event.Name != "loading_step_start") continue;
        for (const auto& p : event.Parameters) {
            if (p.Name == "step_name") steps.push_back(std::get<std::string>(p.Val));
        }
    }
    return steps;
}

}  // namespace

// The installers make the application-wide popups and the loading screen first, in their
// order with the UI loader, then the main scene's; the start-up runs the groups of both
// scenes in order, the scene load as the start-up scene's last step.
TEST(Installers, RegisterTheControllersInOrderAndStartBothScenesGroups) {
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    Engine::Sdk::Analytics::ClearLoggedEvents();
    AppTesting::BootedGame game;
    game.host->Start();
    game.started = true;
    std::vector<std::string> registered;
    for (auto& controller : game.host->Container().Resolve<IUILoader>()->GetNotInitializedScreens()) {
        registered.emplace_back(controller.ClassName());
    }
    EXPECT_EQ(registered, (std::vector<std::string>{"BlockerController", "NoInternetController",
                                                    "DefaultDialogController", "LoadingController"}));

    ASSERT_TRUE(game.Boot().IsCompletedSuccessfully());
    ASSERT_TRUE(game.host->SceneContainer());
    const std::vector<std::string> groups{
        // The start-up scene: four groups of services, then the main scene's load.
        "Environment", "InternetChecker", "DeviceDataService", "AssetLoader", "LiveOpsService", "ConfigurationService",
        "Analytics", "UserService", "AudioService", "BootstrapInitializer",
        // The main scene's two groups.
        "GamingServicesCore", "MatchService", "IAPService", "BoostersInventory", "TimerService", "SheepRegenerator",
        "LevelService", "BoosterService", "RewardService", "MatchStatesFacade"};
    const auto steps = StepsStarted();
    // Steps of one group start together, in member order: a member that needs the network
    // starts with its connection check.
    std::vector<std::string> ordered;
    for (auto s : steps) {
        const std::string check = "conenction_";
        if (s.rfind(check, 0) == 0) s = s.substr(check.size());
        if (std::find(ordered.begin(), ordered.end(), s) == ordered.end()) ordered.push_back(s);
    }
    EXPECT_EQ(ordered, groups);
    EXPECT_EQ(game.host->StepCount(), static_cast<int>(groups.size()));
    EXPECT_TRUE(log.Contains("There is no screen typeof = QuorvexGames.Ramfold.MVC.Screens.MainMenu.MainMenuController"));
}
