#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Device/Clock.h"
#include "engine/Log/Log.h"
#include "engine/Net/SimulatedNetwork.h"
#include "engine/UI/Selectable.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/IUserService.h"
#include "tests/app/BootedGame.h"
#include "tests/engine/StorageTempDir.h"

namespace {

using QuorvexGames::Ramfold::Services::LiveOps::ILiveOpsService;
using QuorvexGames::Ramfold::Services::User::IUserService;

// One run of the game over the current data folder: boots, lets `play` change
// the player's record, then quits the way a phone does.
struct GameRun {
    template <class Play>
    void operator()(Play&& play) {
        AppTesting::BootedGame game;
        auto run = game.Boot();
        ASSERT_TRUE(run.IsCompletedSuccessfully());
        newPlayer = game.host->Container().Resolve<ILiveOpsService>()->IsNewUser();
        const auto user = game.host->Container().Resolve<IUserService>()->GetData();
        ASSERT_NE(user, nullptr);
        play(*user->Profile());
    }
    bool newPlayer = false;
};

}  // namespace

// First start creates the record, a restart restores it, and time away refills the flock.
TEST(GameStart, FirstStartCreatesTheRecordARestartRestoresItAndTimeAwayRefills) {
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    Engine::Device::ScopedClockForTests clock(Engine::Device::Clock::FromLocal(2026, 12, 26, 10));

    GameRun first;
    int limit = 0;
    first([&](auto& profile) {
        limit = profile.Energy()->GetLimit();
        ASSERT_GT(limit, 3);
        profile.Energy()->SetAmount(limit - 3);
        profile.Coins()->SetAmount(777);
    });
    EXPECT_TRUE(first.newPlayer);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "DeviceData" / "UserData"));

    Engine::Device::Clock::AdvanceForTests(3 * 3600.0);
    GameRun second;
    second([&](auto& profile) {
        EXPECT_EQ(profile.Coins()->GetAmount(), 777);
        EXPECT_EQ(profile.Energy()->GetAmount(), limit) << "three hours away refill the flock";
    });
    EXPECT_FALSE(second.newPlayer);
}

// Without a network the start-up waits behind the no-connection popup; a retry once the
// network is back hides it and the boot goes on into the main scene.
TEST(GameStart, WithoutANetworkTheBootWaitsUntilARetryFindsItBack) {
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    Engine::Net::SimulatedNetwork::SetOnline(false);
    {
        AppTesting::BootedGame game;
        auto run = game.Boot(60 * 8);
        EXPECT_FALSE(run.IsCompleted());
        const auto* popup = game.scenes.FindNode("UICanvasOverlay/SafeArea/NoInternetView");
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->ActiveInHierarchy());
        EXPECT_NE(game.scenes.FindNode("UICanvasCamera/SafeArea/LoadingView"), nullptr);

        Engine::Net::SimulatedNetwork::SetOnline(true);
        game.Frames(60 * 3);
        EXPECT_FALSE(run.IsCompleted()) << "a network that is back counts once the player retries";
        auto* retry = game.scenes.FindNode("UICanvasOverlay/SafeArea/NoInternetView/Panel/RetryButton");
        ASSERT_NE(retry, nullptr);
        retry->GetComponent<Engine::UI::Button>()->Press();
        run = game.Boot(60 * 30);
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        EXPECT_FALSE(popup->ActiveInHierarchy());
    }
    Engine::Net::SimulatedNetwork::Reset();
}

// Over the main scene too: a lost network brings the popup up, and a retry once the checker
// has seen the network back brings the back end up to date and hides it.
TEST(GameStart, ALostNetworkInTheMainSceneIsRetriedFromThePopup) {
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    {
        AppTesting::BootedGame game;
        ASSERT_TRUE(game.Boot().IsCompletedSuccessfully());
        Engine::Net::SimulatedNetwork::SetOnline(false);
        game.Frames(60 * 10);
        const auto* popup = game.scenes.FindNode("UICanvasOverlay/SafeArea/NoInternetView");
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->ActiveInHierarchy());
        Engine::Net::SimulatedNetwork::SetOnline(true);
        game.Frames(60 * 10);
        EXPECT_TRUE(popup->ActiveInHierarchy()) << "only the retry closes it";
        game.scenes.FindNode("UICanvasOverlay/SafeArea/NoInternetView/Panel/RetryButton")
            ->GetComponent<Engine::UI::Button>()
            ->Press();
        game.Frames(60 * 10);
        EXPECT_FALSE(popup->ActiveInHierarchy());
    }
    Engine::Net::SimulatedNetwork::Reset();
}
