#include <gtest/gtest.h>

#include <filesystem>

#include "app/StartupRunner.h"
#include "engine/Device/Clock.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Net/SimulatedNetwork.h"
#include "engine/Sdk/Analytics.h"
#include "game/Services/Analytics/FirebaseSDK.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "game/Services/User/IUserService.h"
#include "tests/engine/StorageTempDir.h"

namespace {

using QuorvexGames::Ramfold::Services::LiveOps::ILiveOpsService;
using QuorvexGames::Ramfold::Services::User::IUserService;

// One run of the game's start-up over a data folder: boots, lets `play` change
// the player's record, then quits the way a phone does.
struct GameRun {
    template <class Play>
    void operator()(Play&& play) {
        QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::ResetForTests();
        QuorvexGames::Ramfold::Services::SceneLoader::LoadingSequenceLauncher::ResetForTests();
        Engine::Loop::FrameLoop loop(true);
        Engine::Loop::ScopedCurrentLoop current(loop);
        QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::Init();
        {
            Ramfold::App::StartupRunner startup(std::nullopt);
            auto run = startup.Run();
            for (int i = 0; i < 600 && !run.IsCompleted(); ++i) loop.StepAfterWorkers(1.0 / 60.0);
            ASSERT_TRUE(run.IsCompletedSuccessfully());
            newPlayer = startup.Container().Resolve<ILiveOpsService>()->IsNewUser();
            const auto user = startup.Container().Resolve<IUserService>()->GetData();
            ASSERT_NE(user, nullptr);
            play(*user->Profile());
            loop.RaiseQuit();
        }
        QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::ResetForTests();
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
    QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::ResetForTests();
    QuorvexGames::Ramfold::Services::SceneLoader::LoadingSequenceLauncher::ResetForTests();
    Engine::Loop::FrameLoop loop(true);
    Engine::Loop::ScopedCurrentLoop current(loop);
    QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::Init();
    Engine::Net::SimulatedNetwork::SetOnline(false);
    {
        Ramfold::App::StartupRunner startup(std::nullopt);
        auto run = startup.Run();
        for (int i = 0; i < 60 * 8; ++i) loop.StepAfterWorkers(1.0 / 60.0);
        EXPECT_FALSE(run.IsCompleted());
        Engine::Net::SimulatedNetwork::SetOnline(true);
        for (int i = 0; i < 60 * 30 && !run.IsCompleted(); ++i) loop.StepAfterWorkers(1.0 / 60.0);
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        loop.RaiseQuit();
    }
    Engine::Net::SimulatedNetwork::Reset();
    QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK::ResetForTests();
}
