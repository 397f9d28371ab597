#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/Device/SafeArea.h"
#include "engine/Log/Log.h"
#include "engine/Sdk/Analytics.h"
#include "engine/UI/Graphic.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"
#include "tests/game/MVC_UI/ScreenShots.h"
#include "game/Services/User/IUserService.h"
#include "game/Services/UILoader/IUILoader.h"
#include "tests/app/BootedGame.h"
#include "tests/app/SeededPlayer.h"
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
    AppTesting::StartPastTheTutorial();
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
        "GamingServicesCore", "Tutorial", "MatchService", "IAPService", "BoostersInventory", "TimerService",
        "SheepRegenerator", "LevelService", "PushNotificationService", "BoosterService", "RewardService",
        "MatchStatesFacade"};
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
    // Without a tutorial step the main scene hands over to the main menu.
    const auto* menu = game.scenes.FindNode("UICanvasCamera/SafeArea/MainMenuView");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->ActiveInHierarchy());
}

// The reward animations sit in the main scene and the reward service plays them: a coins
// reward shows its card with the amount while it plays, then the coins are the player's.
TEST(Installers, TheMainScenesRewardAnimationsPlayTheRewardsTheServicePerforms) {
    namespace Rewards = QuorvexGames::Ramfold::Services::Rewards;
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    AppTesting::BootedGame game;
    ASSERT_TRUE(game.Boot().IsCompletedSuccessfully());
    auto& scene = *game.host->SceneContainer();
    const auto users = scene.Resolve<QuorvexGames::Ramfold::Services::User::IUserService>();
    const auto coinsBefore = users->GetData()->Profile()->Coins()->GetAmount();
    const auto rewards = scene.Resolve<Rewards::IRewardService>();
    rewards->AddReward(std::make_shared<Rewards::RewardTypes::CoinsReward>(70, users));
    auto run = rewards->PerformRewards();
    game.Frames(10);
    const auto* card = game.scenes.FindNode("RewardCanvas/SafeArea/RewardAnimations/Coins/Shown");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->ActiveInHierarchy());
    const auto* amount = game.scenes.FindNode("RewardCanvas/SafeArea/RewardAnimations/Coins/Shown/Card/Amount");
    EXPECT_EQ(amount->GetComponent<Engine::UI::Text>()->Value, "+70");
    for (int i = 0; i < 60 * 5 && !run.IsCompleted(); ++i) game.Frames(1);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_FALSE(card->ActiveInHierarchy());
    EXPECT_EQ(users->GetData()->Profile()->Coins()->GetAmount(), coinsBefore + 70);
}

// For a person to look at, not a check: the coins card over the main scene.
TEST(Installers, DISABLED_RewardAnimationShots) {
    namespace Rewards = QuorvexGames::Ramfold::Services::Rewards;
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    Engine::Device::SetScreen({540, 960});
    AppTesting::BootedGame game;
    RamfoldTests::ScreenShots shots(game.scenes, {540, 960}, std::filesystem::temp_directory_path() / "ramfold-shots");
    ASSERT_TRUE(game.Boot().IsCompletedSuccessfully());
    game.Frames(60);
    auto& scene = *game.host->SceneContainer();
    const auto users = scene.Resolve<QuorvexGames::Ramfold::Services::User::IUserService>();
    const auto rewards = scene.Resolve<Rewards::IRewardService>();
    rewards->AddReward(std::make_shared<Rewards::RewardTypes::CoinsReward>(250, users));
    rewards->AddReward(std::make_shared<Rewards::RewardTypes::StarsReward>(3, users));
    auto run = rewards->PerformRewards();
    game.Frames(10);
    EXPECT_TRUE(shots.Write("reward-coins.png"));
    game.Frames(80);
    EXPECT_TRUE(shots.Write("reward-stars.png"));
}
