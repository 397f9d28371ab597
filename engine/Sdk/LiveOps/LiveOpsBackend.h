#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Sdk/LiveOps/LiveOpsSettings.h"
#include "engine/Sdk/LiveOps/LiveOpsTypes.h"

namespace Engine::Sdk::LiveOps {

namespace Db {
class Database;
}

// The embedded back end: accounts with their ids and player states, the
// received events and the configuration it serves, kept in one SQLite
// database in its own folder. Synchronous; the SDK adds latency and the network.
class LiveOpsBackend {
public:
    static constexpr const char* FOLDER_NAME = "LiveOpsBackend";
    static constexpr const char* DATABASE_FILE = "backend.db";
    // Accounts of earlier versions: imported once, then kept aside under AsideName(.., IMPORTED_TAG).
    static constexpr const char* PLAYERS_FILE = "players.json";
    static constexpr const char* IMPORTED_TAG = "imported";

    // `folder` is the back end's own folder. The seed of `settings` replaces
    // stored keys of the same version and adds the others. A folder or database
    // that cannot be written leaves the back end closed (see OpenError).
    LiveOpsBackend(std::filesystem::path folder, BackendSettings settings);
    ~LiveOpsBackend();
    LiveOpsBackend(const LiveOpsBackend&) = delete;
    LiveOpsBackend& operator=(const LiveOpsBackend&) = delete;

    const BackendSettings& Settings() const { return _settings; }
    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path DatabasePath() const { return _folder / DATABASE_FILE; }

    // False when the database could not be opened for writing; every call then fails.
    // A database found damaged at open or while it is read is set aside
    // (backend.db.corrupt-<time>) and a new one takes its place.
    bool IsOpen() const { return _db != nullptr; }
    // Why it is closed, naming the path.
    const std::string& OpenError() const { return _openError; }

    bool AcceptsCredentials(const GameSecrets& secrets) const;

    // Oldest first; none (with `error`) when the database could not be read.
    std::optional<std::vector<Account>> FindRelatedAccounts(const PlayerIds& ids, std::string& error);
    // Every account, oldest first (tests and tools).
    std::vector<Account> Accounts();
    // A non-empty `ids.PlayerId` asks for that id (an account made again after its
    // database was lost); it fails when the id is taken. Otherwise a new id is made.
    std::optional<std::string> CreatePlayer(const PlayerIds& ids, bool isTester, std::string& error);
    bool HasPlayer(const std::string& playerId);
    bool DeletePlayer(const std::string& playerId, std::string& error);

    // The stored state with the back end's own members ("player_id", "is_tester") filled in.
    std::optional<nlohmann::json> PlayerState(const std::string& playerId, std::string& error);
    std::optional<nlohmann::json> PlayerState(const std::string& playerId);
    bool StorePlayerState(const std::string& playerId, const nlohmann::json& state, std::string& error);

    // Stores one event; events beyond the settings' count or age bounds go.
    bool RecordEvent(const nlohmann::json& event, std::string& error);
    // Every kept event, oldest first (tests and tools; a start never reads them).
    std::vector<nlohmann::json> Events();

    std::vector<ConfigurationSetting> Download(const std::vector<DownloadRequest>& requests) const;
    // Replaces or adds the key at its version (operators' and tests' way to change what is served).
    bool SetConfiguration(ConfigurationSetting setting, std::string& error);
    const std::vector<ConfigurationSetting>& Configurations() const { return _configurations; }

private:
    void Open();
    void OpenDatabase();
    void CheckDatabase();
    void SetDatabaseAside(const std::string& why);
    // Runs `work`; a database found damaged is set aside and `work` runs once
    // more on a new one. False (with `error`) when it failed.
    template <typename Work>
    bool Guarded(Work&& work, std::string& error);
    void ImportPlayersFile();
    void PruneEvents(std::int64_t newestId);
    void SeedConfigurations();
    std::optional<std::vector<Account>> ReadAccounts(std::string& error);
    std::string NewPlayerId();

    std::filesystem::path _folder;
    BackendSettings _settings;
    std::unique_ptr<Db::Database> _db;
    std::string _openError;
    std::vector<ConfigurationSetting> _configurations;
    std::mt19937_64 _idRandom;
};

}  // namespace Engine::Sdk::LiveOps
