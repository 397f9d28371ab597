/*
 * Checks that analytics events are written as JSON lines and also kept in memory, and that
 * initialization reports its result on a later frame. The functions are static and share one
 * state, so the fixture resets it around each test. File tests set a log path, log events, clear
 * the path and then read the file back; initialization tests step the loop by hand and count the
 * answers.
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
#include "tests/engine/StorageTempDir.h"

using Engine::Sdk::Analytics;
using Engine::Sdk::DependencyStatus;

namespace {

class AnalyticsSdk : public ::testing::Test {
protected:
    // Runs after the loop members are built, and TearDown runs before they are destroyed, so both
    // resets happen with a current loop in place.
    void SetUp() override { Analytics::ResetForTests(); }
    void TearDown() override { Analytics::ResetForTests(); }

    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
};

TEST_F(AnalyticsSdk, EveryEventIsOneJsonLineWithItsTypedParameters) {
    const auto path = std::filesystem::temp_directory_path() / "ramfold-sdk-test" / "events.jsonl";
    // The path is the same on each run, so lines left by an interrupted run would upset the count.
    std::filesystem::remove(path);
    Analytics::SetLogPath(path);
    Analytics::LogEvent("loading_group_start", {{"step_name", "group_0"}});
    // The values are chosen for their edges: a quote and a line break that must be escaped to keep
    // the event on one line, a whole number that must stay a float, and a byte that is not valid
    // UTF-8.
    Analytics::LogEvent("mixed", {{"text", "a\"b\n"}, {"count", 7}, {"seconds", 1.0}, {"bytes", "\xff"}});
    Analytics::LogEvent("bare");
    // An empty path ends logging to the file before it is read back.
    Analytics::SetLogPath({});

    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0]["source"], "firebase");
    EXPECT_EQ(lines[0]["event"], "loading_group_start");
    EXPECT_EQ(lines[0]["params"], nlohmann::json::parse(R"([{"name":"step_name","type":"text","value":"group_0"}])"));
    EXPECT_TRUE(lines[0]["time"].is_number_integer());
    const auto& mixed = lines[1]["params"];
    ASSERT_EQ(mixed.size(), 4U);
    EXPECT_EQ(mixed[0]["value"], "a\"b\n");
    EXPECT_EQ(mixed[1]["type"], "int");
    EXPECT_TRUE(mixed[1]["value"].is_number_integer());
    EXPECT_EQ(mixed[1]["value"], 7);
    EXPECT_EQ(mixed[2]["type"], "num");
    EXPECT_TRUE(mixed[2]["value"].is_number_float());
    EXPECT_TRUE(mixed[3]["value"].is_string());  // a bad byte is replaced, not thrown
    EXPECT_TRUE(lines[2]["params"].is_array());
    EXPECT_TRUE(lines[2]["params"].empty());

    const auto kept = Analytics::LoggedEvents();
    ASSERT_EQ(kept.size(), 3U);
    EXPECT_EQ(kept[1].Name, "mixed");
    EXPECT_EQ(std::get<std::int64_t>(kept[1].Parameters[1].Val), 7);
    Analytics::ClearLoggedEvents();
    EXPECT_TRUE(Analytics::LoggedEvents().empty());
    std::filesystem::remove_all(path.parent_path());
}

// A line torn by a full disk or a kill is cut off when the log is opened again, so the next
// run's lines stay whole.
TEST_F(AnalyticsSdk, ATornLastLineIsCutOffWhenTheLogIsOpened) {
    StorageTesting::TempDir dir;
    const auto path = dir.Path() / "analytics" / "events.jsonl";
    std::filesystem::create_directories(path.parent_path());
    // The first line ends in a line break and is kept. The rest, {"time":2,"ev, has none and is 13
    // bytes long, the number expected in the message.
    StorageTesting::WriteRaw(path, "{\"time\":1,\"event\":\"whole\",\"params\":{}}\n{\"time\":2,\"ev");
    // In place before the path is set, because opening the log is what cuts the line and reports
    // it.
    Engine::Log::Capture log;
    Analytics::SetLogPath(path);
    Analytics::LogEvent("next_run");
    Analytics::SetLogPath({});

    std::ifstream in(path);
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line).at("event"));
    EXPECT_EQ(events, (std::vector<std::string>{"whole", "next_run"}));
    EXPECT_TRUE(log.Contains("ended in a torn line; its 13 bytes were cut off"));
}

TEST_F(AnalyticsSdk, BadInputIsLoggedAndKeptInMemory) {
    Engine::Log::Capture log;
    Analytics::LogEvent("");
    EXPECT_TRUE(Analytics::LoggedEvents().empty());
    // Folders cannot be created under /proc, even by root, so opening the log fails whoever runs
    // the test.
    Analytics::SetLogPath("/proc/ramfold-cannot-write/events.jsonl");
    Analytics::LogEvent("still_kept");
    EXPECT_EQ(Analytics::LoggedEvents().size(), 1U);
    // One error is for the empty name and one for the path. The nameless event is dropped, while
    // the unwritable file does not cost the event its place in memory.
    EXPECT_EQ(log.Errors().size(), 2U);
}

TEST_F(AnalyticsSdk, ReadyIsRaisedOnceOnTheNextFrame) {
    int ready = 0;
    auto sub = Analytics::Ready().Subscribe([&] { ++ready; });
    std::vector<DependencyStatus> answers;
    Analytics::Initialize([&](DependencyStatus s) { answers.push_back(s); });
    EXPECT_FALSE(Analytics::IsInited());
    _loop.Step(1.0 / 60.0);
    EXPECT_TRUE(Analytics::IsInited());
    // A call made after initialization is answered again, but Ready is not raised a second time.
    Analytics::Initialize([&](DependencyStatus s) { answers.push_back(s); });
    _loop.AdvanceFrames(2);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(answers, (std::vector<DependencyStatus>{DependencyStatus::Available, DependencyStatus::Available}));
}

TEST_F(AnalyticsSdk, FailedCheckNeverRaisesReady) {
    Analytics::SetDependencyCheckResultForTests(DependencyStatus::UnavailableMissing);
    int ready = 0;
    auto sub = Analytics::Ready().Subscribe([&] { ++ready; });
    // Starts as the opposite of the expected result, so the check also proves that the callback
    // ran.
    DependencyStatus answer = DependencyStatus::Available;
    Analytics::Initialize([&](DependencyStatus s) { answer = s; });
    _loop.AdvanceFrames(2);
    EXPECT_EQ(answer, DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(Analytics::IsInited());
    EXPECT_EQ(ready, 0);
}

}  // namespace
