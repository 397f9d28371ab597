/*
 * Checks how a link given to OpenUrl is vetted and then handed to the desktop. The first fixture
 * swaps in an opener that just records, so those tests start no program. The second keeps the real
 * launch and puts a script named xdg-open on PATH, which writes what it was given into a FIFO. A
 * test there must open the reading end before it calls OpenUrl, since the script blocks on the
 * FIFO until a reader exists.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Device/Url.h"
#include "engine/Log/Log.h"

namespace {

// The opener captures this, so TearDown sets an empty function before the fixture goes; a later
// OpenUrl would otherwise write into a destroyed vector.
class DeviceUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Device::SetUrlOpener([this](const std::string& url) { _opened.push_back(url); });
    }
    void TearDown() override { Engine::Device::SetUrlOpener({}); }
    std::vector<std::string> _opened;
};

TEST_F(DeviceUrlTest, LinkGoesToTheHandlerUnchanged) {
    EXPECT_TRUE(Engine::Device::OpenUrl("https://quorvex.games/?a=1&b=$(id);`x`"));
    EXPECT_EQ(_opened, std::vector<std::string>{"https://quorvex.games/?a=1&b=$(id);`x`"});
}

TEST_F(DeviceUrlTest, RefusesLinksTheHandlerWouldMisread) {
    Engine::Log::Capture capture;
    // The explicit length of 3 keeps the null byte inside the string; built from the plain literal
    // it would end after the a.
    const std::vector<std::string> refused{"", "--version", "-h", "mailto:a@b.c\n--help", std::string("a\0b", 3),
                                           "mailto:a\x7F"};
    for (const auto& url : refused) EXPECT_FALSE(Engine::Device::OpenUrl(url)) << url;
    EXPECT_TRUE(_opened.empty());
    EXPECT_EQ(capture.Errors().size(), 6U);
}

// The scheme decides what the desktop starts: only a browser or a mail program.
TEST_F(DeviceUrlTest, OnlyWebAndMailLinksReachTheHandler) {
    Engine::Log::Capture capture;
    const std::vector<std::string> accepted{"https://quorvex.games/ramfold/privacy", "HTTP://quorvex.games",
                                            "mailto:support@quorvex.games?subject=&body="};
    const std::vector<std::string> refused{"file:///etc/passwd", "javascript:alert(1)", "ftp://quorvex.games",
                                           "/usr/bin/xterm",     "xterm -e id",         "https://",
                                           "mailto:",            "httpx://quorvex.games"};
    for (const auto& url : accepted) EXPECT_TRUE(Engine::Device::OpenUrl(url)) << url;
    for (const auto& url : refused) EXPECT_FALSE(Engine::Device::OpenUrl(url)) << url;
    EXPECT_EQ(_opened, accepted);
    EXPECT_EQ(capture.Errors().size(), refused.size());
}

// The real launch path, against a stand-in handler found first on PATH: the
// link must arrive as one argument with nothing interpreted by a shell, and no
// child may be left to reap.
class DeviceUrlLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() / ("ramfold-url-" + std::to_string(getpid()));
        std::filesystem::create_directories(_dir);
        _fifo = _dir / "args";
        ASSERT_EQ(mkfifo(_fifo.c_str(), 0600), 0);
        const auto handler = _dir / "xdg-open";
        // The unnamed stream is closed at the end of this statement, so the script is complete
        // before anything runs it. It prints the argument count, a bar and the first argument.
        std::ofstream(handler) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > '" << _fifo.string() << "'\n";
        std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        _oldPath = path != nullptr ? path : "";
        setenv("PATH", _dir.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", _oldPath.c_str(), 1);
        std::filesystem::remove_all(_dir);
    }
    // Waits (bounded) for the stand-in to report what it was given.
    std::string ReadHandlerArguments(int readFd) {
        pollfd pfd{readFd, POLLIN, 0};
        std::string text;
        char buffer[512];
        // Hangup wakes poll as data does, and read then gives 0, which ends the loop once the
        // script has closed its end. After 10000 ms of silence poll returns 0 and the text so far
        // is returned.
        while (poll(&pfd, 1, 10000) > 0) {
            const auto n = read(readFd, buffer, sizeof(buffer));
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    std::filesystem::path _dir;
    std::filesystem::path _fifo;
    std::string _oldPath;
};

TEST_F(DeviceUrlLaunchTest, HandlerGetsTheLinkVerbatimWithoutShellAndIsNotLeftAsZombie) {
    // Without O_NONBLOCK this open would wait for a writer, and none exists until OpenUrl has
    // started the script.
    const int readFd = open(_fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(readFd, 0);
    const std::string url = "mailto:a@b.c?subject=$(touch pwned)%20;`id`&body=x y";
    EXPECT_TRUE(Engine::Device::OpenUrl(url));
    EXPECT_EQ(ReadHandlerArguments(readFd), "1|" + url + "\n");
    close(readFd);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    // The game reaps the handler itself once it ends: look without reaping (bounded).
    bool childLeft = true;
    for (int i = 0; i < 5000 && childLeft; ++i) {
        siginfo_t info{};
        // WNOWAIT leaves an ended child unreaped, so the test cannot do the game's work for it.
        // With WNOHANG the call gives 0 while a child exists, running or ended, and fails with
        // ECHILD once none is left. 5000 tries of 1 ms bound the wait to about five seconds.
        childLeft = waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
        if (childLeft) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(childLeft);
}

TEST_F(DeviceUrlLaunchTest, MissingHandlerIsAnError) {
    // This directory is never created, so the search for xdg-open finds nothing and the launch
    // itself fails.
    setenv("PATH", (_dir / "empty").c_str(), 1);
    Engine::Log::Capture capture;
    EXPECT_FALSE(Engine::Device::OpenUrl("https://quorvex.games"));
    EXPECT_TRUE(capture.Contains("could not start xdg-open"));
}

}  // namespace
