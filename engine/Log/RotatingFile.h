#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace Engine::Log {

// An append-only text file that never grows past a size bound: once the next
// write would pass it, the file becomes "<name>.1" (replacing the one before)
// and a new file starts. So at most the current and the previous file remain.
// Not thread-safe; its owners write under their own lock.
class RotatingFile {
public:
    static constexpr std::uintmax_t DEFAULT_LIMIT_BYTES = 4U * 1024U * 1024U;

    // Creates the parent folder. False when the file cannot be opened.
    bool Open(const std::filesystem::path& path, std::uintmax_t limitBytes = DEFAULT_LIMIT_BYTES);
    void Close();
    bool IsOpen() const { return _out.is_open(); }
    // Appends and flushes `text`, which is kept whole in one file.
    void Write(std::string_view text);

    static std::filesystem::path PreviousPath(const std::filesystem::path& path);

private:
    void Rotate();

    std::filesystem::path _path;
    std::uintmax_t _limit = DEFAULT_LIMIT_BYTES;
    std::uintmax_t _size = 0;
    std::ofstream _out;
};

}  // namespace Engine::Log
