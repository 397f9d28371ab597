#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace QuorvexGames::Ramfold::Services::AssetLoader {

// What a look over the content folder found before the game starts.
struct ContentCheckResult {
    // Files or folders the game cannot do without that are missing, unreadable,
    // cut short or of the wrong shape; each line names the path. Any: no start.
    std::vector<std::string> Faults;
    // Files the game does without, damaged the same way; each line names the
    // file and what stands in for it.
    std::vector<std::string> StandIns;

    bool CanStart() const { return Faults.empty(); }
};

// Reads every content file the start-up and a match depend on (the configuration
// folders, the settings assets, the canvas templates, the audio templates, the
// asset catalogue and the back end's settings) the way the game will read them.
// A bad install shows here, at once, instead of as an abort or a wait later on.
ContentCheckResult CheckContent(const std::filesystem::path& contentDir);

// CheckContent, with every line written to the error log. False: the game must stop.
bool CheckContentAndReport(const std::filesystem::path& contentDir);

}  // namespace QuorvexGames::Ramfold::Services::AssetLoader
