#include "engine/Settings/ContentDirectory.h"

#include <cstdlib>

#ifndef RAMFOLD_CONTENT_DIR
#define RAMFOLD_CONTENT_DIR "content"
#endif

namespace Engine::Settings {

std::filesystem::path ContentDirectory() {
    const char* dir = std::getenv("RAMFOLD_CONTENT_DIR");
    if (dir != nullptr && *dir != '\0') return dir;
    return RAMFOLD_CONTENT_DIR;
}

}  // namespace Engine::Settings
