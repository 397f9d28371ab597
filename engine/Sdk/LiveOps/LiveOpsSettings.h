#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Sdk/LiveOps/LiveOpsTypes.h"

namespace Engine::Sdk::LiveOps {

// What a call does while the network is down.
enum class OfflineBehaviour {
    WaitForNetwork,    // re-checks every frame and goes out when the network is back
    FailAfterTimeout,  // fails once the request time-out has passed for every allowed attempt
};

// The embedded back end's own side: the credentials it accepts, its answer
// latency, where its seed configuration lives and how long it keeps events.
struct BackendSettings {
    std::string GameId;
    std::string GameToken;
    double LatencyMilliseconds = 5.0;
    OfflineBehaviour Offline = OfflineBehaviour::WaitForNetwork;
    std::filesystem::path SeedFolder;
    // Received events kept: at most this many, none older than this.
    int MaxEvents = 10000;
    int MaxEventAgeDays = 90;
};

// The content folder: env RAMFOLD_CONTENT_DIR, else the build's content folder.
std::filesystem::path ContentDir();

// The game's credentials from liveops/settings.json, each overridable by
// RAMFOLD_LIVEOPS_GAME_ID / RAMFOLD_LIVEOPS_TOKEN. Missing values stay empty
// (logged), which the back end then refuses.
GameSecrets LoadGameSecrets(const std::filesystem::path& contentDir);

// liveops/server.json; the seed folder is liveops/configurations.
BackendSettings LoadBackendSettings(const std::filesystem::path& contentDir);

// Every *.json file of the folder, in name order; a file holds one setting
// object or an array of them. Bad files and entries are logged and skipped.
std::vector<ConfigurationSetting> LoadConfigurationSeed(const std::filesystem::path& folder);

// A setting from its stored JSON form, or none (with the reason) when malformed.
std::optional<ConfigurationSetting> ParseConfigurationSetting(const nlohmann::json& j, std::string& reason);
nlohmann::json ToJson(const ConfigurationSetting& setting);

}  // namespace Engine::Sdk::LiveOps
