#include "engine/Sdk/LiveOps/LiveOpsFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log/Log.h"

namespace Engine::Sdk::LiveOps::Files {
namespace fs = std::filesystem;

namespace {
std::atomic<unsigned> g_tempCounter{0};

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

bool WriteAtomically(const fs::path& path, std::string_view content, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    fs::path temp = path;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno(("cannot create " + temp.string()).c_str());
        return false;
    }
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : Errno(("cannot write " + temp.string()).c_str());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = written ? Errno(("cannot close " + temp.string()).c_str()) : writeError;
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> Read(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("[LiveOpsBackend] cannot read " + path.string());
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

fs::path SetAside(const fs::path& path) {
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        fs::path target = path;
        target += ".corrupt-" + std::to_string(stamp) + (n == 0 ? "" : "-" + std::to_string(n));
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        if (ec) break;
        Log::Error("[LiveOpsBackend] " + path.string() + " is damaged; kept as " + target.string());
        return target;
    }
    Log::Error("[LiveOpsBackend] cannot set aside damaged " + path.string() + (ec ? ": " + ec.message() : ""));
    return {};
}

std::optional<nlohmann::json> ReadJsonOrSetAside(const fs::path& path, bool (*isValid)(const nlohmann::json&)) {
    const auto text = Read(path);
    if (!text) return std::nullopt;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || (isValid != nullptr && !isValid(doc))) {
        Log::Error("[LiveOpsBackend] " + path.string() + " does not parse; starting without it");
        SetAside(path);
        return std::nullopt;
    }
    return doc;
}

}  // namespace Engine::Sdk::LiveOps::Files
