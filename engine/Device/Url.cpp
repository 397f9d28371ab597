#include "engine/Device/Url.h"

#include <cerrno>
#include <cstring>
#include <mutex>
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
// Double fork: the short-lived middle process spawns the handler and exits at
// once, so the handler is adopted and reaped by init and we only wait for the
// middle one (milliseconds), never for the handler itself.
bool LaunchHandler(const std::string& url) {
    // Everything the child needs is built before fork.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    const pid_t middle = fork();
    if (middle < 0) {
        Log::Error(std::string("[Device] : fork failed: ") + std::strerror(errno));
        return false;
    }
    if (middle == 0) {
        pid_t handler = 0;
        const int rc = posix_spawnp(&handler, argv[0], nullptr, nullptr, argv, environ);
        _exit(rc == 0 ? 0 : 127);
    }
    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(middle, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) {
        // ECHILD: someone ignores SIGCHLD, so the middle process was reaped for us.
        return errno == ECHILD;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("[Device] : could not start xdg-open");
        return false;
    }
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
