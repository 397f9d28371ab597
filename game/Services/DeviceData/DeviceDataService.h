#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Storage/Storage.h"
#include "game/Services/DeviceData/IDataService.h"

namespace QuorvexGames::Ramfold::Services::DeviceData {

// One file per key in its folder, all of them loaded at start-up; a write replaces the file of the
// key it changed (and of any key whose last write failed). Failed writes are counted and announced,
// so the player can be told and the run's exit code can say so.
class DeviceDataService : public IDataService {
public:
    static constexpr const char* CORRUPT_TAG = "corrupt";

    // The "DeviceData" folder of the app's data folder.
    DeviceDataService();
    // `writer`: how files are written; empty: Engine::Storage::WriteFileAtomic.
    explicit DeviceDataService(std::filesystem::path folder, Engine::Storage::FileWriter writer = {});

    // Replaces the file writer (a full disk in tests); empty: the atomic writer.
    void SetFileWriter(Engine::Storage::FileWriter writer);
    // Raised after each write that did not fully reach the disk, with what failed.
    Engine::Reactive::Event<const DataWriteResult&>& SaveFailed() { return _saveFailed; }
    // Writes that failed since construction.
    int FailedSaves() const { return _failedSaves; }

    // Loads the folder into memory (creating it when missing). Temporary files of killed writes
    // are deleted; damaged files are kept aside and read as absent; files that are not the store's
    // are left alone. A lost primitives file gets the player id back from the user record.
    // False only when the folder can neither be listed nor created; `error` then says why.
    bool Initialize(std::string* error = nullptr);

    // The start-up step: Initialize, failing the task when the folder is unusable.
    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "DeviceDataService"; }

    // True for a name the store can keep as a file in its folder and load back.
    static bool IsValidKey(const std::string& key);

    void EraseFiles() override;
    DataWriteResult WriteJsonToFile(const std::string& filename, const JsonDocument& doc) override;
    std::optional<JsonDocument> ReadJsonFromFile(const std::string& filename) override;
    DataWriteResult WriteDocument(const std::string& key, JsonDocument doc, bool primitive) override;
    const JsonDocument* FindDocument(const std::string& key, bool primitive) const override;
    void ReportConversionFailure(const std::string& key, bool inMemory, bool primitive,
                                 const std::string& message) override;

    const std::filesystem::path& Folder() const { return _folder; }

private:
    static constexpr const char* _primitivesKey = "_primitivesData";
    // The live-ops login's key and the user record's: the record keeps a copy of the player id.
    static constexpr const char* _playerIdKey = "KinoaPlayerId";
    static constexpr const char* _userDataKey = "UserData";

    enum class ReadStatus { Ok, Missing, Unreadable, Damaged };
    struct ReadOutcome {
        ReadStatus status = ReadStatus::Missing;
        JsonDocument doc;
        std::string error;
    };

    ReadOutcome ReadJsonFile(const std::filesystem::path& path);
    void KeepAside(const std::filesystem::path& path, const std::string& why);
    // `keepCopy`: the primitives file is still in place and is copied aside before it is replaced.
    void RecoverPlayerId(bool keepCopy);
    void Store(const std::string& key, JsonDocument doc);
    const JsonDocument* Find(const std::string& key) const;
    // Writes `key`, then retries the keys whose last write failed.
    DataWriteResult WriteDataToDisk(const std::string& key);
    Engine::Storage::Result WriteFile(const std::filesystem::path& file, std::string_view content);
    // Counts and announces a failed write.
    DataWriteResult Reported(DataWriteResult result);

    std::filesystem::path _folder;
    // Insertion order is the order of the retries.
    std::vector<std::pair<std::string, JsonDocument>> _data;
    std::unordered_map<std::string, std::size_t> _index;
    // Memory is newer than the disk for these: their last write failed.
    std::unordered_set<std::string> _unsaved;
    std::uint64_t _readIndex = 0;
    Engine::Storage::FileWriter _writer;
    Engine::Reactive::Event<const DataWriteResult&> _saveFailed;
    int _failedSaves = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::DeviceData
