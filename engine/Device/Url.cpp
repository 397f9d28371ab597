/*
 * Checks a link's scheme and characters, then passes it either to an installed opener function or
 * to the desktop's handler program. The check comes first, so a replaced opener sees the same
 * accepted links as the real handler. The opener sits in a static slot guarded by a mutex, and the
 * handler runs as a child process that a detached thread waits for.
 */
#include "engine/Device/Url.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string_view>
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

std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

// The prefix must be given in lower case, because only the text is folded.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The cast matters: std::tolower is undefined for a negative char other than EOF.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsOpenableUrl(const std::string& url) {
    // The scheme alone decides what the handler starts: a web browser or a mail program.
    const bool web = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
    const bool mail = StartsWithNoCase(url, "mailto:");
    if (!web && !mail) return false;
    const std::size_t rest = web ? url.find("//") + 2 : std::string_view("mailto:").size();
    if (url.size() == rest) return false;
    for (const char c : url) {
        // As unsigned values the bytes of UTF-8 text are 0x80 and up and pass; as signed chars
        // they would fall below 0x20.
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
    // argv needs writable char pointers, so the URL is copied into a local string that outlives
    // the spawn call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t handler = 0;
    const int rc = posix_spawnp(&handler, argv[0], nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so rc goes to strerror and not errno.
    if (rc != 0) {
        Log::Error(std::string("[Device] : could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // The process id is captured by value, since the thread outlives this call.
    std::thread([handler] {
        int status = 0;
        // A wait interrupted by a signal is repeated; any other result ends the thread.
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
    if (!IsOpenableUrl(url)) {
        Log::Error("[Device] : refused to open a link that is not a plain http(s) or mailto link");
        return false;
    }
    std::function<void(const std::string&)> opener;
    {
        std::lock_guard lock(OpenerMutex());
        // The opener is copied under the lock and called after its release, so it may itself call
        // SetUrlOpener without a deadlock.
        opener = Opener();
    }
    if (opener) {
        opener(url);
        // An installed opener reports nothing back, so the link counts as opened.
        return true;
    }
    return LaunchHandler(url);
}

void SetUrlOpener(std::function<void(const std::string&)> opener) {
    std::lock_guard lock(OpenerMutex());
    Opener() = std::move(opener);
}

}  // namespace Engine::Device
