#pragma once

#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "engine/Storage/DataFolderLock.h"

namespace Ramfold::App {

// Where this run keeps its data and finds its content, or why it cannot start.
struct MachineCheck {
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    std::string error;  // non-empty: the start cannot go on; names the path at fault
    // The data folder is this run's while this is held; another copy on it is refused.
    Engine::Storage::DataFolderLock lock;
};

// The data folder the run uses: --data-dir, else $XDG_DATA_HOME/ramfold, else
// ~/.local/share/ramfold; never the current folder. It and the folders the game
// writes in it are created and tried for writing here, so a machine that cannot
// hold the game's data stops the start at once with one clear error, and so does a
// data folder another copy of the game is running on. `executable`
// is where the content search starts (empty: this process's executable).
MachineCheck CheckMachine(const AppOptions& options, const std::filesystem::path& executable = {});

}  // namespace Ramfold::App
