/*
 * Checks that two static switches gate the game's log writers separately and that every written
 * line has a fixed layout. Output is read back through a capture object owned by the fixture. The
 * switches are shared by the whole process, so teardown puts them back to logs off and errors on
 * for the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "game/CoreUtilities/DebugManager.h"

using QuorvexGames::Ramfold::DebugManager;

namespace {

class DebugManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        DebugManager::EnableLogs = false;
        DebugManager::EnableErrorLogs = true;
    }
    Engine::Log::Capture _capture;
};

TEST_F(DebugManagerTest, SwitchesStartWithLogsOffAndErrorsOn) {
    EXPECT_FALSE(DebugManager::EnableLogs);
    EXPECT_TRUE(DebugManager::EnableErrorLogs);
}

TEST_F(DebugManagerTest, LogsOffStillWritesErrors) {
    DebugManager::WriteLog("[Match] : hidden.");
    DebugManager::WriteError("[Match] : shown.");
    EXPECT_TRUE(_capture.Infos().empty());
    EXPECT_EQ(_capture.Errors(), std::vector<std::string>{"  [Match] : shown. "});
}

TEST_F(DebugManagerTest, LinesAreHeaderTwoBlanksMessageBlank) {
    DebugManager::EnableLogs = true;
    DebugManager::WriteLog("loaded", "SoundsLocalDatabase");
    // With no header given, the line still starts with the two blanks, so "x" would come out as "
    // x ".
    DebugManager::WriteLog("[EasyBot] : Initial phase miss applied.");
    EXPECT_EQ(_capture.Infos(),
              (std::vector<std::string>{"SoundsLocalDatabase  loaded ", "  [EasyBot] : Initial phase miss applied. "}));
}

TEST_F(DebugManagerTest, ErrorSwitchOffWritesNothing) {
    DebugManager::EnableErrorLogs = false;
    DebugManager::WriteError("x", "MatchService");
    EXPECT_TRUE(_capture.Lines().empty());
}

}  // namespace
