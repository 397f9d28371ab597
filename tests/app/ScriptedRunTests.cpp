#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/RunApp.h"
#include "engine/Log/Log.h"
#include "tests/app/SeededPlayer.h"
#include "tests/engine/StorageTempDir.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    bool exited = false;  // false: killed by a signal
    int code = -1;
    std::string console;  // stdout and stderr
};

// The whole run in a child process, as `ramfold ARGS` from `folder`: the game's
// statics (analytics, the loading sequence) stay the child's.
Outcome RunGame(const fs::path& folder, const std::vector<std::string>& args,
               const std::function<void()>& inChild = {}) {
    const fs::path console = folder / "console.txt";
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        if (::chdir(folder.c_str()) != 0) ::_exit(97);
        Engine::Log::SetStderrEnabled(true);
        if (inChild) inChild();
        const int code = Ramfold::App::RunApp(args);
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome outcome;
    outcome.exited = WIFEXITED(status);
    outcome.code = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.console = StorageTesting::ReadRaw(console);
    return outcome;
}

// Width and height from a PNG's header; 0 x 0 when it is none.
std::pair<std::uint32_t, std::uint32_t> PngSize(const fs::path& file) {
    const std::string bytes = StorageTesting::ReadRaw(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

// Scripted runs end with the script's result: steps play from the first frame and wait for the screens they need, taps
// reach the canvas through the input system, shots are the frame at that moment,
// and a failed expect or a missing node ends the run with 1 and the line at fault.
TEST(ScriptedRun, EndsWithTheScriptsResult) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> flags;
        int code;
        const char* says;                 // in the console
        std::vector<const char*> shots;   // written, relative to the run's folder
        std::pair<std::uint32_t, std::uint32_t> shotSize;
        bool pastTheTutorial = false;  // the script needs the main menu, which a new player meets later
    };
    const Case cases[] = {
        {"taps and shots",
         "waitfor UICanvasCamera/SafeArea/LoadingView active 10s   # the loading screen is up from the start\n"
         "waitfor UICanvasCamera/SafeArea/LoadingView inactive 60s\n"
         "expect UICanvasCamera/SafeArea/MainMenuView active\n"
         "tap UICanvasCamera/SafeArea/MainMenuView/BottomPanel/PlayButton\n"
         "waitfor UICanvasCamera/SafeArea/PreGameView active 5s\n"
         "shot shots/pregame.png\n"
         "tap UICanvasCamera/SafeArea/PreGameView/BackButton\n"
         "waitfor UICanvasCamera/SafeArea/MainMenuView active 5s\n"
         "expect UICanvasCamera/SafeArea/PreGameView inactive\n"
         "quit\n"
         "expect UICanvasCamera/Nowhere active                # never reached\n",
         {},
         0,
         "Ramfold started",
         {"shots/pregame.png"},
         {540, 960},
         true},
        {"size and screenshot",
         "wait 1s\nshot first.png\n",
         {"--size", "360x640", "--safe-area", "0,40,0,20", "--screenshot", "last.png"},
         0,
         "Screenshot: last.png",
         {"first.png", "last.png"},
         {360, 640}},
        {"failed expect",
         "waitfor UICanvasCamera/SafeArea/MainMenuView active 60s\nexpect UICanvasCamera/SafeArea/PreGameView active\n"
         "shot never.png\n",
         {}, 1, "run.txt:2: expected \"UICanvasCamera/SafeArea/PreGameView\" active, it is inactive", {}, {0, 0}, true},
        {"tap on no node", "tap UICanvasCamera/SafeArea/Nothing\n", {}, 1, "run.txt:1: tap: no active node", {}, {0, 0}},
        {"wait out of range", "wait 1s\nwait 3e9f\n", {}, 2, "run.txt:2: wait is out of range", {}, {0, 0}},
    };
    for (const auto& c : cases) {
        StorageTesting::TempDir dir;
        StorageTesting::WriteRaw(dir.Path() / "run.txt", c.script);
        std::vector<std::string> args{"--headless", "--script", (dir.Path() / "run.txt").string(), "--data-dir",
                                      (dir.Path() / "data").string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        if (c.pastTheTutorial) {
            StorageTesting::WriteRaw(dir.Path() / "seed.txt", AppTesting::SEEDING_START_SCRIPT);
            const Outcome seeding = RunGame(
                dir.Path(), {"--headless", "--script", (dir.Path() / "seed.txt").string(), "--data-dir",
                             (dir.Path() / "data").string()});
            ASSERT_EQ(seeding.code, 0) << c.name << ": the seeding start\n" << seeding.console;
            AppTesting::SeedSavedPlayer(dir.Path() / "data", AppTesting::PastTheTutorialPatch());
        }
        const Outcome outcome = RunGame(dir.Path(), args);
        ASSERT_TRUE(outcome.exited) << c.name << ": the run crashed\n" << outcome.console;
        EXPECT_EQ(outcome.code, c.code) << c.name << "\n" << outcome.console;
        EXPECT_NE(outcome.console.find(c.says), std::string::npos) << c.name << "\n" << outcome.console;
        for (const char* shot : c.shots) {
            EXPECT_EQ(PngSize(dir.Path() / shot), c.shotSize) << c.name << ": " << shot;
        }
        if (c.code != 0) EXPECT_FALSE(fs::exists(dir.Path() / "never.png")) << c.name;
    }
}

// Without a display the window cannot open: the run says so and how to go on, and
// does not open an invisible window that nobody could close.
TEST(ScriptedRun, AWindowRunWithoutADisplayAsksForHeadless) {
    StorageTesting::TempDir dir;
    const Outcome outcome = RunGame(dir.Path(), {"--frames", "1", "--data-dir", (dir.Path() / "data").string()}, [] {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
    });
    ASSERT_TRUE(outcome.exited) << outcome.console;
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.console.find("no display"), std::string::npos) << outcome.console;
    EXPECT_NE(outcome.console.find("--headless"), std::string::npos) << outcome.console;
}

}  // namespace
