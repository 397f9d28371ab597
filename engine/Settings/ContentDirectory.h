#pragma once

#include <filesystem>

namespace Engine::Settings {

// The content folder: env RAMFOLD_CONTENT_DIR when set and non-empty; else a content
// folder next to the executable, or in a folder above it (a build folder inside the
// source tree); else the folder the build was configured with. So a moved build that
// carries its content along still finds it.
std::filesystem::path ContentDirectory();

// The same, searching from the given executable instead of this process's.
std::filesystem::path ContentDirectory(const std::filesystem::path& executable);

// The search without the environment variable.
std::filesystem::path FindContentDirectory(const std::filesystem::path& executable,
                                           const std::filesystem::path& configured);

// A folder with the game's content in it (its config and settings folders).
bool IsContentDirectory(const std::filesystem::path& dir);

}  // namespace Engine::Settings
