/*
 * Checks how the FirebaseSDK hook reports the outcome of the SDK's dependency check: success,
 * failure or no answer. Init only begins the check, and the result arrives when the loop is
 * stepped, so each test subscribes, calls Init and then advances frames. Hook and SDK share state
 * across tests and are therefore reset before and after each one.
 */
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

// Every listener hears the notice exactly once: those there before it at the raise, a late one
// as it subscribes.
TEST_F(FirebaseHook, CompletionReachesEveryListenerOnce) {
    Engine::Log::Capture log;
    int early = 0;
    int late = 0;
    auto earlySub = FirebaseSDK::FirebaseInitCompleted([&] {
        EXPECT_TRUE(FirebaseSDK::IsInited());  // already true when listeners hear it
        ++early;
    });
    FirebaseSDK::Init();
    // Init returns before the check is done, which leaves callers time to subscribe after calling
    // it.
    EXPECT_FALSE(FirebaseSDK::IsInited());
    _loop.Step(1.0 / 60.0);
    EXPECT_EQ(early, 1);
    // Subscribing after completion calls the listener straight away, without another frame.
    auto lateSub = FirebaseSDK::FirebaseInitCompleted([&] { ++late; });
    EXPECT_EQ(late, 1);
    // A second Init must not announce completion again, so both counters stay at 1.
    FirebaseSDK::Init();
    _loop.AdvanceFrames(3);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    EXPECT_TRUE(FirebaseSDK::IsInited());
    EXPECT_FALSE(FirebaseSDK::HasFailed());
    ASSERT_TRUE(FirebaseSDK::FirebaseApp().has_value());
    EXPECT_TRUE(Engine::Sdk::Analytics::ReportsUncaughtExceptionsAsFatal());
    const auto text = FirebaseSDK::FirebaseApp()->ToString();
    EXPECT_TRUE(log.Contains("FirebaseSDK => Was INITED :: FirebaseApp = " + text));
    // The app object holds a key; nothing it writes into a log may carry it.
    ASSERT_FALSE(FirebaseSDK::FirebaseApp()->ApiKey.empty());
    EXPECT_FALSE(log.Contains(FirebaseSDK::FirebaseApp()->ApiKey));
}

TEST_F(FirebaseHook, ACheckThatNeverAnswersLeavesTheHookWaiting) {
    Engine::Sdk::Analytics::SetDependencyCheckNeverAnswersForTests(true);
    int completed = 0;
    auto sub = FirebaseSDK::FirebaseInitCompleted([&] { ++completed; });
    FirebaseSDK::Init();
    // Not answering is neither success nor failure: both flags stay false, and the hook sets no
    // time limit of its own within these 600 frames.
    _loop.AdvanceFrames(600);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(FirebaseSDK::IsInited());
    EXPECT_FALSE(FirebaseSDK::HasFailed());
}

TEST_F(FirebaseHook, FailedCheckOnlyLogsEvenWithGameLogsSwitchedOff) {
    // This switch is shared by the whole program, so its value is saved and put back before the
    // checks below.
    const bool errorLogs = DebugManager::EnableErrorLogs;
    DebugManager::EnableErrorLogs = false;
    Engine::Sdk::Analytics::SetDependencyCheckResultForTests(DependencyStatus::UnavailablePermission);
    Engine::Log::Capture log;
    int completed = 0;
    auto sub = FirebaseSDK::FirebaseInitCompleted([&] { ++completed; });
    FirebaseSDK::Init();
    _loop.AdvanceFrames(3);
    DebugManager::EnableErrorLogs = errorLogs;
    // Listeners are not told about a failure. Code that waits for completion has to look at
    // HasFailed as well.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(FirebaseSDK::HasFailed());
    EXPECT_FALSE(FirebaseSDK::IsInited());
    EXPECT_FALSE(FirebaseSDK::FirebaseApp().has_value());
    // The error is logged exactly once, with the status name at the end, although the game's error
    // logs are switched off.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailablePermission"}));
}

}  // namespace
