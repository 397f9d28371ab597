#pragma once

#include <filesystem>

namespace Engine::Settings {

// The content folder: env RAMFOLD_CONTENT_DIR when set and non-empty, else the
// folder the build was configured with.
std::filesystem::path ContentDirectory();

}  // namespace Engine::Settings
