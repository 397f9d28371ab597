#include "engine/Device/Url.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Log/Log.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#define RAMFOLD_URL_XDG 1
#endif

namespace Engine::Device {
namespace {

std::mutex& OpenerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& TestOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

bool IsAcceptable(const std::string& url) {
    if (url.empty() || url.front() == '-') return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

#ifdef RAMFOLD_URL_XDG
// Spawned straight from the game (no fork of a multi-threaded process, no
// shell); a detached thread reaps the handler so it never lingers as a zombie.
bool LaunchHandler(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t handler = 0;
    const int rc = posix_spawnp(&handler, argv[0], nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error(std::string("[Device] : could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    std::thread([handler] {
        int status = 0;
        while (waitpid(handler, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#else
bool LaunchHandler(const std::string&) {
    Log::Error("[Device] : opening links is not supported on this platform");
    return false;
}
#endif

}  // namespace

bool OpenUrl(const std::string& url) {
    if (!IsAcceptable(url)) {
        Log::Error("[Device] : refused to open a link that is empty, starts with '-' or has control characters");
        return false;
    }
    std::function<void(const std::string&)> opener;
    {
        std::lock_guard lock(OpenerMutex());
        opener = TestOpener();
    }
    if (opener) {
        opener(url);
        return true;
    }
    return LaunchHandler(url);
}

void SetUrlOpenerForTests(std::function<void(const std::string&)> opener) {
    std::lock_guard lock(OpenerMutex());
    TestOpener() = std::move(opener);
}

}  // namespace Engine::Device
