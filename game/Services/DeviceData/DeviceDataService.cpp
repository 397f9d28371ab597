#include "game/Services/DeviceData/DeviceDataService.h"

#include "game/CoreUtilities/Constants.h"

#include <stdexcept>
#include <system_error>

#include "engine/Log/Log.h"
#include "engine/Storage/Storage.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::DeviceData {
namespace fs = std::filesystem;

namespace {
constexpr const char* HEADER = "DeviceDataService";

// Invalid UTF-8 in a text is replaced rather than thrown, so one bad name cannot stop every save.
std::string Dump(const JsonDocument& doc) { return doc.dump(-1, ' ', false, JsonDocument::error_handler_t::replace); }

void LogReadError(const std::string& message) {
    Engine::Log::Error("DeviceDataService - > error read file " + message + " ");
}
}  // namespace

DeviceDataService::DeviceDataService() : DeviceDataService(Engine::Storage::DataDir() / std::string(CoreUtilities::Constants::Path::DEVICE_DATA_DIRECTORY)) {}

DeviceDataService::DeviceDataService(fs::path folder) : _folder(std::move(folder)) {}

bool DeviceDataService::IsValidKey(const std::string& key) {
    // Set-aside copies are skipped when loading, so such a key would not come back.
    return Engine::Storage::IsPlainFileName(key) && !Engine::Storage::IsAsideName(key, CORRUPT_TAG);
}

Engine::Tasks::Task<void> DeviceDataService::InitializeAsync() {
    std::string error;
    if (!Initialize(&error)) throw std::runtime_error("DeviceDataService: the data folder is unusable: " + error);
    co_return;
}

bool DeviceDataService::Initialize(std::string* error) {
    _data.clear();
    _index.clear();
    const auto fail = [error](std::string message) {
        DebugManager::WriteError(message, HEADER);
        if (error != nullptr) *error = std::move(message);
        return false;
    };

    std::error_code ec;
    if (!fs::is_directory(_folder, ec)) {
        fs::create_directories(_folder, ec);
        if (ec) return fail("cannot create " + _folder.string() + ": " + ec.message());
        return true;
    }

    fs::directory_iterator it(_folder, ec);
    if (ec) return fail("cannot list " + _folder.string() + ": " + ec.message());
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        std::error_code typeEc;
        // Temporary files of interrupted writes, set-aside copies and folders are not keys.
        if (!IsValidKey(name) || !it->is_regular_file(typeEc)) {
            DebugManager::WriteLog("skipping " + name, HEADER);
            continue;
        }
        ReadOutcome read = ReadJsonFile(path);
        switch (read.status) {
            case ReadStatus::Ok:
                Store(name, std::move(read.doc));
                break;
            case ReadStatus::Missing:
                break;
            case ReadStatus::Unreadable: {
                // Kept aside like a damaged file, so the next write pass cannot replace what may
                // still be an intact save.
                std::string moveError;
                const auto aside = Engine::Storage::MoveAside(path, CORRUPT_TAG, &moveError);
                DebugManager::WriteError("cannot read " + name + ", it reads as absent (" + read.error + "); " +
                                             (aside ? "kept as " + aside->filename().string() : moveError),
                                         HEADER);
                break;
            }
            case ReadStatus::Damaged: {
                // The store's own files have no extension; anything else was put here by someone else.
                if (path.has_extension()) {
                    DebugManager::WriteError("ignoring " + name + ", not JSON: " + read.error, HEADER);
                    break;
                }
                std::string moveError;
                const auto aside = Engine::Storage::MoveAside(path, CORRUPT_TAG, &moveError);
                DebugManager::WriteError(name + " is damaged and reads as absent (" + read.error + "); " +
                                             (aside ? "kept as " + aside->filename().string() : moveError),
                                         HEADER);
                break;
            }
        }
    }
    if (ec) {
        DebugManager::WriteError("listing " + _folder.string() + " stopped: " + ec.message(), HEADER);
    }
    return true;
}

DeviceDataService::ReadOutcome DeviceDataService::ReadJsonFile(const fs::path& path) {
    const std::uint64_t readNumber = _readIndex++;
    ReadOutcome out;
    std::string error;
    const auto text = Engine::Storage::ReadTextFile(path, &error);
    if (!text) {
        if (error.empty()) return out;
        out.status = ReadStatus::Unreadable;
        out.error = error;
        LogReadError(error);
        return out;
    }
    try {
        out.doc = JsonDocument::parse(*text);
    } catch (const std::exception& e) {
        out.status = ReadStatus::Damaged;
        out.error = e.what();
        LogReadError(out.error);
        return out;
    }
    out.status = ReadStatus::Ok;
    DebugManager::WriteLog("Finished Reading File " + path.string() + " " + std::to_string(readNumber));
    return out;
}

std::optional<JsonDocument> DeviceDataService::ReadJsonFromFile(const std::string& filename) {
    if (!IsValidKey(filename)) {
        DebugManager::WriteError("refused file name \"" + filename + "\": not a plain file name", HEADER);
        return std::nullopt;
    }
    ReadOutcome read = ReadJsonFile(_folder / filename);
    if (read.status != ReadStatus::Ok) return std::nullopt;
    return std::move(read.doc);
}

DataWriteResult DeviceDataService::WriteJsonToFile(const std::string& filename, const JsonDocument& doc) {
    DataWriteResult result;
    if (!IsValidKey(filename)) {
        result.Fail(filename, "refused file name \"" + filename + "\": not a plain file name");
        DebugManager::WriteError(result.Error, HEADER);
        return result;
    }
    if (auto r = Engine::Storage::WriteFileAtomic(_folder / filename, Dump(doc)); !r) {
        result.Fail(filename, r.error);
        DebugManager::WriteError(r.error, HEADER);
    }
    return result;
}

void DeviceDataService::Store(const std::string& key, JsonDocument doc) {
    if (const auto it = _index.find(key); it != _index.end()) {
        _data[it->second].second = std::move(doc);
        return;
    }
    _index.emplace(key, _data.size());
    _data.emplace_back(key, std::move(doc));
}

const JsonDocument* DeviceDataService::Find(const std::string& key) const {
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_data[it->second].second;
}

DataWriteResult DeviceDataService::WriteDocument(const std::string& key, JsonDocument doc, bool primitive) {
    if (!IsValidKey(key)) {
        DataWriteResult refused;
        refused.Fail(key, "refused key \"" + key + "\": not a plain file name");
        DebugManager::WriteError(refused.Error, HEADER);
        return refused;
    }
    if (primitive) {
        const JsonDocument* current = Find(_primitivesKey);
        JsonDocument primitives =
            current != nullptr && current->is_object() ? *current : JsonDocument(JsonDocument::object());
        primitives[key] = std::move(doc);
        Store(_primitivesKey, std::move(primitives));
    } else {
        Store(key, std::move(doc));
    }
    return WriteDataToDisk();
}

const JsonDocument* DeviceDataService::FindDocument(const std::string& key, bool primitive) const {
    if (!primitive) return Find(key);
    const JsonDocument* primitives = Find(_primitivesKey);
    if (primitives == nullptr || !primitives->is_object()) return nullptr;
    const auto it = primitives->find(key);
    if (it == primitives->end() || it->is_null()) return nullptr;
    return &*it;
}

void DeviceDataService::ReportConversionFailure(const std::string& key, bool inMemory, bool primitive,
                                                const std::string& message) {
    Engine::Log::Info("DeviceDataService - > error read file " + message + " ");
    if (!inMemory) {
        DebugManager::WriteError(key + " does not convert and reads as the default: " + message, HEADER);
        return;
    }
    // The caller carries on with a default that may be saved over this key later: keep a copy.
    const std::string fileKey = primitive ? _primitivesKey : key;
    const fs::path file = _folder / fileKey;
    const JsonDocument* doc = Find(fileKey);
    std::error_code ec;
    const fs::path aside = Engine::Storage::AsideName(file, CORRUPT_TAG);
    std::string where;
    if (doc == nullptr) {
        where = "no copy kept";
    } else if (auto r = Engine::Storage::WriteFileAtomic(aside, Dump(*doc)); r) {
        where = "copy kept as " + aside.filename().string();
    } else {
        where = "no copy kept: " + r.error;
    }
    DebugManager::WriteError(key + " does not convert and reads as the default (" + message + "); " + where, HEADER);
}

DataWriteResult DeviceDataService::WriteDataToDisk() {
    DataWriteResult result;
    // A pass is synchronous; a request from inside one is served by the content it writes next time.
    if (_writing) return result;
    _writing = true;

    std::vector<std::pair<std::string, std::string>> snapshot;
    snapshot.reserve(_data.size());
    for (const auto& [key, doc] : _data) snapshot.emplace_back(key, Dump(doc));

    // One failed key must not keep the others from reaching the disk.
    for (const auto& [key, text] : snapshot) {
        if (auto r = Engine::Storage::WriteFileAtomic(_folder / key, text); !r) {
            result.Fail(key, r.error);
            DebugManager::WriteError("cannot save " + key + ": " + r.error, HEADER);
        }
    }
    _writing = false;
    return result;
}

void DeviceDataService::EraseFiles() {
    std::error_code ec;
    if (!fs::exists(_folder, ec)) return;
    fs::remove_all(_folder, ec);
    if (ec) DebugManager::WriteError("cannot erase " + _folder.string() + ": " + ec.message(), HEADER);
}

}  // namespace QuorvexGames::Ramfold::Services::DeviceData
