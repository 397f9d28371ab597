#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Log/RotatingFile.h"
#include "engine/Sdk/Analytics.h"
#include "tests/engine/StorageTempDir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Sink {
    const char* name;
    const char* file;
    std::function<void(const fs::path&, std::uintmax_t)> open;
    std::function<void(int)> write;  // one line naming n
    std::function<void()> close;
};

// Both growing files of the data folder stay bounded over a long run: the current
// file and the one before remain, no line is split and the newest lines survive.
TEST(LogRotation, FilesRotateAtTheirBoundKeepingThePreviousPart) {
    const Sink sinks[] = {
        {"log", "ramfold.log", [](const fs::path& p, std::uintmax_t limit) { Engine::Log::SetFile(p, limit); },
         [](int n) { Engine::Log::Info("line " + std::to_string(n)); }, [] { Engine::Log::SetFile({}); }},
        {"analytics", "events.jsonl",
         [](const fs::path& p, std::uintmax_t limit) {
             Engine::Sdk::Analytics::ResetForTests();
             Engine::Sdk::Analytics::SetLogPath(p, limit);
         },
         [](int n) { Engine::Sdk::Analytics::LogEvent("line " + std::to_string(n)); },
         [] { Engine::Sdk::Analytics::ResetForTests(); }},
    };
    constexpr std::uintmax_t LIMIT = 1000;
    for (const Sink& sink : sinks) {
        SCOPED_TRACE(sink.name);
        StorageTesting::TempDir dir;
        Engine::Log::Capture quiet;
        const fs::path file = dir.Path() / "sub" / sink.file;
        const fs::path previous = Engine::Log::RotatingFile::PreviousPath(file);
        sink.open(file, LIMIT);
        constexpr int LINES = 400;  // several times the bound
        for (int n = 0; n < LINES; ++n) sink.write(n);
        sink.close();

        EXPECT_EQ(StorageTesting::Names(file.parent_path()), (std::set<std::string>{file.filename().string(),
                                                                                    previous.filename().string()}));
        EXPECT_LE(fs::file_size(file), LIMIT);
        EXPECT_LE(fs::file_size(previous), LIMIT);
        const auto current = LinesOf(file);
        const auto before = LinesOf(previous);
        ASSERT_FALSE(current.empty());
        ASSERT_FALSE(before.empty());
        const std::string last = "line " + std::to_string(LINES - 1);
        EXPECT_NE(current.back().find(last + (sink.name[0] == 'l' ? "" : "\"")), std::string::npos) << current.back();
        // The two parts join without a gap: the previous part ends with the line before the current's first.
        const auto numberIn = [](const std::string& line) { return std::stoi(line.substr(line.find("line ") + 5)); };
        EXPECT_EQ(numberIn(before.back()) + 1, numberIn(current.front()));

        // A file left over the bound by an earlier run is rotated when it is opened again.
        StorageTesting::WriteRaw(file, std::string(LIMIT + 10, 'x') + "\n");
        sink.open(file, LIMIT);
        sink.write(LINES);
        sink.close();
        EXPECT_EQ(LinesOf(file).size(), 1U);
        EXPECT_EQ(fs::file_size(previous), LIMIT + 11);
    }
}

}  // namespace
