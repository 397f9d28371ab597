/*
 * Sends each log line to the active captures, to stderr and to an optional rotating file, in that
 * order and under one mutex. The switches, the file and the capture chain share that mutex.
 * Captures form a linked stack: the newest receives a line first and hands it on to the one it
 * replaced.
 */
#include "engine/Log/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "engine/Log/RotatingFile.h"

namespace Engine::Log {
namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
RotatingFile& LogFile() {
    static RotatingFile f;
    return f;
}
bool g_stderr = true;
bool g_stderrInfo = true;
Capture* g_capture = nullptr;
}  // namespace

void Write(Level level, std::string_view line) {
    std::lock_guard lock(LogMutex());
    // Captures come before the stderr switches, so silenced lines still reach them.
    if (g_capture != nullptr) {
        g_capture->Add(level, line);
    }
    const char* tag = level == Level::Error ? "E" : "I";
    // g_stderr silences both levels, while g_stderrInfo affects information lines alone.
    if (g_stderr && (level == Level::Error || g_stderrInfo)) {
        // A string_view need not end in a null byte, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
    auto& file = LogFile();
    if (file.IsOpen()) {
        std::string text;
        // The 5 extra bytes are "[", the one-letter tag, "] " and the newline.
        text.reserve(line.size() + 5);
        text.append("[").append(tag).append("] ").append(line).append("\n");
        // The line goes out in a single write, so a rotation cannot split it between two files.
        file.Write(text);
    }
}

void SetFile(const std::filesystem::path& path, std::uintmax_t limitBytes) {
    std::lock_guard lock(LogMutex());
    auto& file = LogFile();
    // Closing here also covers the empty path, where no new file is opened.
    file.Close();
    if (!path.empty()) file.Open(path, limitBytes);
}

void SetStderrInfoEnabled(bool enabled) {
    std::lock_guard lock(LogMutex());
    g_stderrInfo = enabled;
}

void SetStderrEnabled(bool enabled) {
    std::lock_guard lock(LogMutex());
    g_stderr = enabled;
}

Capture::Capture() {
    std::lock_guard lock(LogMutex());
    _previous = g_capture;
    g_capture = this;
}

Capture::~Capture() {
    std::lock_guard lock(LogMutex());
    // This restores the capture that was active at construction, so captures must end in the
    // reverse order of their creation.
    g_capture = _previous;
}

// Runs with the log mutex already held by Write. Locking here would deadlock, as std::mutex is not
// recursive.
void Capture::Add(Level level, std::string_view text) {
    _lines.push_back({level, std::string(text)});
    if (_previous != nullptr) {
        _previous->Add(level, text);
    }
}

std::vector<Line> Capture::Lines() const {
    std::lock_guard lock(LogMutex());
    // Returns a copy made under the lock, so callers can walk it while other threads keep logging.
    return _lines;
}

std::vector<std::string> Capture::Errors() const {
    std::vector<std::string> out;
    // Lines() takes the mutex itself, so this method must not hold it; the same goes for Infos()
    // and Contains().
    for (const auto& l : Lines()) {
        if (l.level == Level::Error) out.push_back(l.text);
    }
    return out;
}

std::vector<std::string> Capture::Infos() const {
    std::vector<std::string> out;
    for (const auto& l : Lines()) {
        if (l.level == Level::Info) out.push_back(l.text);
    }
    return out;
}

bool Capture::Contains(std::string_view fragment) const {
    for (const auto& l : Lines()) {
        if (l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Capture::Clear() {
    std::lock_guard lock(LogMutex());
    // Only this capture is emptied; the outer ones keep their copies.
    _lines.clear();
}

}  // namespace Engine::Log
