#pragma once

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Sdk/LiveOps/LiveOpsSettings.h"
#include "engine/Sdk/LiveOps/LiveOpsTypes.h"

namespace Engine::Sdk::LiveOps {

// The embedded back end: accounts with their ids and player states, the log
// of received events and the configuration it serves, all kept as files in
// its own folder. Synchronous; the SDK adds latency and the network.
class LiveOpsBackend {
public:
    static constexpr const char* FOLDER_NAME = "LiveOpsBackend";
    static constexpr const char* PLAYERS_FILE = "players.json";
    static constexpr const char* EVENTS_FILE = "events.jsonl";
    static constexpr const char* CONFIGURATIONS_FILE = "configurations.json";

    // `folder` is the back end's own folder. The seed of `settings` replaces
    // stored keys of the same version and adds the others.
    LiveOpsBackend(std::filesystem::path folder, BackendSettings settings);

    const BackendSettings& Settings() const { return _settings; }
    const std::filesystem::path& Folder() const { return _folder; }

    bool AcceptsCredentials(const GameSecrets& secrets) const;

    std::vector<Account> FindRelatedAccounts(const PlayerIds& ids) const;
    std::optional<std::string> CreatePlayer(const PlayerIds& ids, bool isTester, std::string& error);
    bool HasPlayer(const std::string& playerId) const;
    bool DeletePlayer(const std::string& playerId, std::string& error);

    // The stored state with the back end's own members ("player_id", "is_tester") filled in.
    std::optional<nlohmann::json> PlayerState(const std::string& playerId) const;
    bool StorePlayerState(const std::string& playerId, const nlohmann::json& state, std::string& error);

    // Appends one event as a JSON line.
    bool RecordEvent(const nlohmann::json& event, std::string& error);
    std::vector<nlohmann::json> Events() const;

    std::vector<ConfigurationSetting> Download(const std::vector<DownloadRequest>& requests) const;
    // Replaces or adds the key at its version (operators' and tests' way to change what is served).
    bool SetConfiguration(ConfigurationSetting setting, std::string& error);
    const std::vector<ConfigurationSetting>& Configurations() const { return _configurations; }

private:
    struct Player {
        LiveOps::Account Info;
        nlohmann::json State = nlohmann::json::object();
    };

    void LoadPlayers();
    void LoadEvents();
    void LoadConfigurations();
    bool SavePlayers(const std::vector<Player>& players, std::string& error) const;
    bool SaveConfigurations(const std::vector<ConfigurationSetting>& configurations, std::string& error) const;
    const Player* Find(const std::string& playerId) const;
    std::string NewPlayerId();

    std::filesystem::path _folder;
    BackendSettings _settings;
    std::vector<Player> _players;
    bool _eventsFileLacksNewline = false;
    std::vector<ConfigurationSetting> _configurations;
    std::mt19937_64 _idRandom;
};

}  // namespace Engine::Sdk::LiveOps
