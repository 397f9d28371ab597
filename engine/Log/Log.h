#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Log {

enum class Level { Info, Error };

// Platform log: stderr always, a file on request. Thread-safe.
void Write(Level level, std::string_view line);
inline void Info(std::string_view line) { Write(Level::Info, line); }
inline void Error(std::string_view line) { Write(Level::Error, line); }

// Mirrors every line into the given file (appended); empty path stops it. The file is
// rotated at `limitBytes`: the previous part is kept as "<file>.1", older ones dropped.
void SetFile(const std::filesystem::path& path, std::uintmax_t limitBytes = 4U * 1024U * 1024U);
// Silences stderr (tests keep it quiet and read lines through a capture instead).
void SetStderrEnabled(bool enabled);
// Information lines on stderr (on by default); errors always show. The file and
// captures get every line either way.
void SetStderrInfoEnabled(bool enabled);

struct Line {
    Level level;
    std::string text;
};

// Collects every line written while it lives; nests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    friend void Write(Level, std::string_view);
    void Add(Level level, std::string_view text);
    std::vector<Line> _lines;
    Capture* _previous;
};

}  // namespace Engine::Log
