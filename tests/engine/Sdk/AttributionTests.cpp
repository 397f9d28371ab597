/*
 * Checks that attribution events wait for the start to answer, then go out in order, or are
 * dropped when the start fails. Both SDK classes keep static state, so the fixture resets them
 * around each test, and it makes its own frame loop the current one so that a test decides when a
 * start answers. The tests set up how the start behaves, call Start, send events, step the loop
 * and then read SentNames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Sdk/Attribution.h"
#include "tests/engine/StorageTempDir.h"

using Engine::Sdk::Analytics;
using Engine::Sdk::Attribution;

namespace {

class AttributionSdk : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::ResetForTests();
        Attribution::ResetForTests();
    }
    void TearDown() override {
        Attribution::ResetForTests();
        Analytics::ResetForTests();
    }

    static std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const auto& e : Attribution::SentEvents()) names.push_back(e.Name);
        return names;
    }

    // Declared before _current, which refers to it: members are built in this order and destroyed
    // in reverse. Both outlive SetUp and TearDown, so the resets run while this loop is still
    // current.
    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
};

// Both SDKs share one log; each line names its sender, and events sent before the start answered
// follow once it has.
TEST_F(AttributionSdk, EventsShareTheAnalyticsLogOnceStarted) {
    StorageTesting::TempDir dir;
    const auto path = dir.Path() / "analytics" / "events.jsonl";
    Analytics::SetLogPath(path);
    Engine::Log::Capture log;
    Attribution::Start();
    Attribution::SendEvent("purchase", {{"price", "1.99"}, {"status", "True"}});
    // Even a start with no delay set answers on the loop, not inside Start, so the event is still
    // held here.
    EXPECT_TRUE(SentNames().empty());
    _loop.Step(1.0 / 60.0);
    EXPECT_TRUE(Attribution::IsStarted());
    Analytics::LogEvent("click");
    Attribution::SendEvent("game_played", {});
    // The log path is static and dir goes out of scope before TearDown runs, so the path is let go
    // here first.
    Analytics::SetLogPath({});

    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0]["source"], "appsflyer");
    EXPECT_EQ(lines[0]["event"], "purchase");
    EXPECT_EQ(lines[0]["params"], nlohmann::json::parse(R"([{"name":"price","type":"text","value":"1.99"},
                                                             {"name":"status","type":"text","value":"True"}])"));
    EXPECT_EQ(lines[1]["source"], "firebase");
    EXPECT_EQ(lines[2]["event"], "game_played");
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"purchase", "game_played"}));
    // The deployment's key and app id never reach a log line.
    EXPECT_FALSE(log.Contains(Attribution::EmbeddedConfig().DevKey));
    EXPECT_FALSE(log.Contains(Attribution::EmbeddedConfig().AppId));
}

TEST_F(AttributionSdk, AFailedStartDropsEveryEventWithOneErrorLine) {
    struct Case {
        const char* name;
        bool hookFails;
        Engine::Sdk::AttributionConfig config;
    };
    // The first case has a full configuration and fails through the hook; the other two fail
    // because one of their values is empty.
    const std::vector<Case> cases{{"hook", true, Attribution::EmbeddedConfig()},
                                  {"no key", false, {"", "com.quorvex.ramfold"}},
                                  {"no app id", false, {"secret-key", ""}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case, so the previous case's failed start has to
        // be cleared here.
        Attribution::ResetForTests();
        Attribution::SetStartFailsForTests(c.hookFails);
        Engine::Log::Capture log;
        // Starts as true, so the check below also fails if the callback is never called.
        bool answer = true;
        Attribution::Start(c.config, [&](bool started) { answer = started; });
        Attribution::SendEvent("purchase", {});
        // One event is sent before the failure is known and one after it. Both are lost, and
        // together they still give a single error line.
        _loop.AdvanceFrames(2);
        Attribution::SendEvent("game_played", {});
        EXPECT_FALSE(answer);
        EXPECT_FALSE(Attribution::IsStarted());
        EXPECT_TRUE(SentNames().empty());
        EXPECT_EQ(log.Errors().size(), 1U);
        EXPECT_FALSE(log.Contains("secret-key"));
    }
}

TEST_F(AttributionSdk, ADelayedStartHoldsEventsAndOneThatNeverAnswersKeepsThem) {
    Attribution::SetStartDelayFramesForTests(5);
    Attribution::Start();
    Attribution::SendEvent("tutorial_completed", {});
    // With a delay of 5 frames the event is still held after 4 and goes out on the fifth.
    _loop.AdvanceFrames(4);
    EXPECT_TRUE(SentNames().empty());
    _loop.AdvanceFrames(1);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"tutorial_completed"}));

    // Clears the delay and the event already sent, so the empty list at the end speaks for the
    // second start alone.
    Attribution::ResetForTests();
    Attribution::SetStartNeverAnswersForTests(true);
    Attribution::Start();
    Attribution::SendEvent("tutorial_completed", {});
    _loop.AdvanceFrames(600);
    EXPECT_FALSE(Attribution::IsStarted());
    EXPECT_TRUE(SentNames().empty());
}

}  // namespace
