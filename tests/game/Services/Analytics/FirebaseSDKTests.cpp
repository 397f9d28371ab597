#include <gtest/gtest.h>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Analytics.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Analytics/FirebaseSDK.h"

using Engine::Sdk::DependencyStatus;
using QuorvexGames::Ramfold::DebugManager;
using QuorvexGames::Ramfold::Services::Analytics::FirebaseSDK;

namespace {

class FirebaseHook : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Sdk::Analytics::ResetForTests();
        FirebaseSDK::ResetForTests();
    }
    void TearDown() override {
        FirebaseSDK::ResetForTests();
        Engine::Sdk::Analytics::ResetForTests();
    }

    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
};

TEST_F(FirebaseHook, CompletionIsRaisedOnceToEarlyListenersOnly) {
    Engine::Log::Capture log;
    int early = 0;
    int late = 0;
    auto earlySub = FirebaseSDK::FirebaseInitCompleted().Subscribe([&] {
        EXPECT_TRUE(FirebaseSDK::IsInited());  // already true when listeners hear it
        ++early;
    });
    FirebaseSDK::Init();
    EXPECT_FALSE(FirebaseSDK::IsInited());
    _loop.Step(1.0 / 60.0);
    auto lateSub = FirebaseSDK::FirebaseInitCompleted().Subscribe([&] { ++late; });
    FirebaseSDK::Init();
    _loop.AdvanceFrames(3);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(FirebaseSDK::IsInited());
    ASSERT_TRUE(FirebaseSDK::FirebaseApp().has_value());
    EXPECT_TRUE(Engine::Sdk::Analytics::ReportsUncaughtExceptionsAsFatal());
    EXPECT_TRUE(log.Contains("FirebaseSDK => Was INITED :: FirebaseApp = " + FirebaseSDK::FirebaseApp()->ToString()));
}

TEST_F(FirebaseHook, FailedCheckOnlyLogsEvenWithGameLogsSwitchedOff) {
    const bool errorLogs = DebugManager::EnableErrorLogs;
    DebugManager::EnableErrorLogs = false;
    Engine::Sdk::Analytics::SetDependencyCheckResultForTests(DependencyStatus::UnavailablePermission);
    Engine::Log::Capture log;
    int completed = 0;
    auto sub = FirebaseSDK::FirebaseInitCompleted().Subscribe([&] { ++completed; });
    FirebaseSDK::Init();
    _loop.AdvanceFrames(3);
    DebugManager::EnableErrorLogs = errorLogs;
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(FirebaseSDK::IsInited());
    EXPECT_FALSE(FirebaseSDK::FirebaseApp().has_value());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailablePermission"}));
}

}  // namespace
