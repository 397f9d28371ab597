#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Device/Clock.h"
#include "engine/Log/Log.h"
#include "engine/Net/SimulatedNetwork.h"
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
        newPlayer = game.startup->Container().Resolve<ILiveOpsService>()->IsNewUser();
        const auto user = game.startup->Container().Resolve<IUserService>()->GetData();
        ASSERT_NE(user, nullptr);
        play(*user->Profile());
    }
    bool newPlayer = false;
};

}  // namespace

// First start creates the record, a restart restores it, and time away refills the flock.
TEST(StartupRunner, FirstStartCreatesTheRecordARestartRestoresItAndTimeAwayRefills) {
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

// A network that drops during start-up and comes back lets the start-up finish.
TEST(StartupRunner, ANetworkDropDuringStartUpDoesNotKeepItWaiting) {
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    Engine::Net::SimulatedNetwork::SetOnline(false);
    {
        AppTesting::BootedGame game;
        auto run = game.Boot(60 * 8);
        EXPECT_FALSE(run.IsCompleted());
        Engine::Net::SimulatedNetwork::SetOnline(true);
        for (int i = 0; i < 60 * 30 && !run.IsCompleted(); ++i) game.Frames(1);
        EXPECT_TRUE(run.IsCompletedSuccessfully());
    }
    Engine::Net::SimulatedNetwork::Reset();
}
