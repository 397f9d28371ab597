#include "engine/Settings/ContentDirectory.h"

#include <cstdlib>
#include <system_error>

#ifndef RAMFOLD_CONTENT_DIR
#define RAMFOLD_CONTENT_DIR "content"
#endif

namespace Engine::Settings {
namespace fs = std::filesystem;

namespace {
// Next to the executable and this many folders up: bench and test binaries sit in
// the build folder, which sits in the source tree or a folder inside it.
constexpr int LEVELS_UP = 3;
}  // namespace

bool IsContentDirectory(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "config", ec) && fs::is_directory(dir / "settings", ec);
}

fs::path FindContentDirectory(const fs::path& executable, const fs::path& configured) {
    if (!executable.empty()) {
        fs::path dir = executable.parent_path();
        for (int level = 0; level <= LEVELS_UP && !dir.empty(); ++level) {
            if (IsContentDirectory(dir / "content")) return dir / "content";
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
    return configured;
}

namespace {
const char* Override() {
    const char* dir = std::getenv("RAMFOLD_CONTENT_DIR");
    return dir != nullptr && *dir != '\0' ? dir : nullptr;
}
}  // namespace

fs::path ContentDirectory(const fs::path& executable) {
    if (const char* dir = Override()) return dir;
    return FindContentDirectory(executable, RAMFOLD_CONTENT_DIR);
}

fs::path ContentDirectory() {
    if (const char* dir = Override()) return dir;
    // The executable does not move while it runs.
    static const fs::path found = [] {
        std::error_code ec;
        const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
        return FindContentDirectory(ec ? fs::path() : executable, RAMFOLD_CONTENT_DIR);
    }();
    return found;
}

}  // namespace Engine::Settings
