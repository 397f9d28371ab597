/*
 * Keeps a folder of JSON files mirrored in memory: Initialize loads the valid files into _data,
 * keyed reads are answered from there, and a keyed write changes memory first and the disk second.
 * _index maps a key to its slot in _data. Small values share the one document under
 * _primitivesKey, which is written out whole when a member changes. Documents reach the disk
 * through _writer, and a failure in WriteDataToDisk leaves the key in _unsaved for the next call
 * to try again. Initialize has to come before the keyed calls, because it empties the tables they
 * fill.
 */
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

DeviceDataService::DeviceDataService(fs::path folder, Engine::Storage::FileWriter writer)
    : _folder(std::move(folder)) {
    // Goes through the setter so that an omitted writer is replaced too and _writer can be called
    // from the start.
    SetFileWriter(std::move(writer));
}

void DeviceDataService::SetFileWriter(Engine::Storage::FileWriter writer) {
    // WriteFile calls _writer without testing it, so an empty one must not get past this point.
    _writer = writer ? std::move(writer) : Engine::Storage::FileWriter(&Engine::Storage::WriteFileAtomic);
}

Engine::Storage::Result DeviceDataService::WriteFile(const fs::path& file, std::string_view content) {
    return _writer(file, content);
}

// The count goes up before the event, so a subscriber that asks FailedSaves() finds this failure
// included. A result counts once however many files it names: a save whose own write and one retry
// both fail adds 1, not 2.
DataWriteResult DeviceDataService::Reported(DataWriteResult result) {
    if (!result) {
        ++_failedSaves;
        _saveFailed.Raise(result);
    }
    return result;
}

bool DeviceDataService::IsValidKey(const std::string& key) {
    // Set-aside copies are skipped when loading, so such a key would not come back.
    return Engine::Storage::IsPlainFileName(key) && !Engine::Storage::IsAsideName(key, CORRUPT_TAG);
}

// The load runs without suspending, so the table is ready once the task has ended. The co_return
// makes this a coroutine, which is what puts the exception into the task instead of throwing it at
// the caller.
Engine::Tasks::Task<void> DeviceDataService::InitializeAsync() {
    std::string error;
    if (!Initialize(&error)) throw std::runtime_error("DeviceDataService: the data folder is unusable: " + error);
    co_return;
}

// Starts from empty tables, so a second call reloads the disk's state and drops values that only
// memory held. One bad file does not make it return false; that is left to the folder itself.
bool DeviceDataService::Initialize(std::string* error) {
    _data.clear();
    _index.clear();
    _unsaved.clear();
    const auto fail = [error](std::string message) {
        DebugManager::WriteError(message, HEADER);
        if (error != nullptr) *error = std::move(message);
        return false;
    };

    std::error_code ec;
    if (!fs::is_directory(_folder, ec)) {
        // Sets ec afresh, so whatever is_directory left there does not count as a failure. A
        // folder that was just created has nothing to load, hence the early return.
        fs::create_directories(_folder, ec);
        if (ec) return fail("cannot create " + _folder.string() + ": " + ec.message());
        return true;
    }

    // Nothing of this run is writing yet: every temporary file is a killed run's.
    std::string cleanError;
    if (const int removed = Engine::Storage::RemoveTemporaryFiles(_folder, {}, &cleanError); removed > 0) {
        DebugManager::WriteLog("removed " + std::to_string(removed) + " temporary files of interrupted writes", HEADER);
    }
    if (!cleanError.empty()) DebugManager::WriteError(cleanError, HEADER);

    bool primitivesLost = false;
    fs::directory_iterator it(_folder, ec);
    if (ec) return fail("cannot list " + _folder.string() + ": " + ec.message());
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        // Kept apart from ec, which belongs to the directory walk. An entry whose type cannot be
        // determined reads as not regular and is skipped.
        std::error_code typeEc;
        // Set-aside copies, folders and whatever temporary file could not be removed are not keys.
        if (!IsValidKey(name) || !it->is_regular_file(typeEc)) {
            DebugManager::WriteLog("skipping " + name, HEADER);
            continue;
        }
        const bool primitives = name == _primitivesKey;
        ReadOutcome read = ReadJsonFile(path);
        switch (read.status) {
            case ReadStatus::Ok:
                // Valid JSON is not enough here: a file holding 5 or [] parses, yet has no members
                // to look up.
                if (primitives && !read.doc.is_object()) {
                    // Its first write would replace it with a new object: keep what it held.
                    KeepAside(path, name + " is not a JSON object and reads as absent");
                    primitivesLost = true;
                    break;
                }
                Store(name, std::move(read.doc));
                break;
            case ReadStatus::Missing:
                break;
            case ReadStatus::Unreadable:
                // Kept aside like a damaged file, so a later write cannot replace what may
                // still be an intact save.
                KeepAside(path, "cannot read " + name + ", it reads as absent (" + read.error + ")");
                primitivesLost = primitivesLost || primitives;
                break;
            case ReadStatus::Damaged:
                // The store's own files have no extension; anything else was put here by someone else.
                if (path.has_extension()) {
                    DebugManager::WriteError("ignoring " + name + ", not JSON: " + read.error, HEADER);
                    break;
                }
                KeepAside(path, name + " is damaged and reads as absent (" + read.error + ")");
                primitivesLost = primitivesLost || primitives;
                break;
        }
    }
    // An error while advancing turns the iterator into the end one, so the loop just stops. The
    // keys read up to then stay loaded.
    if (ec) {
        DebugManager::WriteError("listing " + _folder.string() + " stopped: " + ec.message(), HEADER);
    }
    bool idOfWrongType = false;
    // Only an object is stored under this key by the loop above. A missing or null id leaves the
    // flag false, as does any text; an id such as 42 sets it.
    if (const JsonDocument* primitives = Find(_primitivesKey); primitives != nullptr) {
        const auto id = primitives->find(_playerIdKey);
        idOfWrongType = id != primitives->end() && !id->is_null() && !id->is_string();
    }
    // Done after the loop because directory order is unspecified, and the user record may be
    // listed after the primitives. The two conditions exclude each other: a lost file was never
    // stored, so Find returned null and idOfWrongType stayed false.
    if (primitivesLost || idOfWrongType) RecoverPlayerId(idOfWrongType);
    return true;
}

// Moves the file instead of copying it, which frees the name for the next write of the key. A
// failed move ends up in the same log line and does not stop the load.
void DeviceDataService::KeepAside(const fs::path& path, const std::string& why) {
    std::string moveError;
    const auto aside = Engine::Storage::MoveAside(path, CORRUPT_TAG, &moveError);
    DebugManager::WriteError(why + "; " + (aside ? "kept as " + aside->filename().string() : moveError), HEADER);
}

// When the primitives file was lost there is no document to start from, so the new one holds the
// id alone. When only the id had the wrong type, the other members are carried over.
void DeviceDataService::RecoverPlayerId(bool keepCopy) {
    // Without the id the login creates a new back-end account, and the player's progress there
    // is out of reach; the user record holds the same id.
    const JsonDocument* record = Find(_userDataKey);
    // Goes down one level at a time, _profile and then UserId, testing each type because a record
    // read from disk can have any shape. A miss at either level leaves id null and ends in the
    // single error below.
    const JsonDocument* profile = nullptr;
    if (record != nullptr && record->is_object()) {
        if (const auto it = record->find("_profile"); it != record->end() && it->is_object()) profile = &*it;
    }
    const JsonDocument* id = nullptr;
    if (profile != nullptr) {
        if (const auto it = profile->find("UserId"); it != profile->end() && it->is_string()) id = &*it;
    }
    if (id == nullptr || id->get_ref<const std::string&>().empty()) {
        DebugManager::WriteError(std::string("the player id of ") + _primitivesKey + " is unusable and " + _userDataKey +
                                     " holds none; the login looks the player up without one",
                                 HEADER);
        return;
    }
    JsonDocument primitives = JsonDocument::object();
    if (const JsonDocument* current = Find(_primitivesKey); current != nullptr) {
        if (keepCopy) {
            const fs::path aside = Engine::Storage::AsideName(_folder / _primitivesKey, CORRUPT_TAG);
            // A failed copy is logged, and the recovery goes on without it.
            const auto r = WriteFile(aside, Dump(*current));
            DebugManager::WriteError(std::string(_playerIdKey) + " is not a text; " +
                                         (r ? "copy kept as " + aside.filename().string() : "no copy kept: " + r.error),
                                     HEADER);
        }
        primitives = *current;  // the other members stay
    }
    // The id is copied in before Store runs: Store may grow _data, and pointers obtained through
    // Find must not be used after that.
    primitives[_playerIdKey] = *id;
    Store(_primitivesKey, std::move(primitives));
    DebugManager::WriteLog(std::string("the player id is taken back from ") + _userDataKey, HEADER);
    // Reported counts a failure even if nobody has subscribed yet during start-up. The id is in
    // memory either way, and a failed key is retried with the next keyed write.
    Reported(WriteDataToDisk(_primitivesKey));
}

DeviceDataService::ReadOutcome DeviceDataService::ReadJsonFile(const fs::path& path) {
    // Failed attempts use up a number too, so the finished lines can have gaps: if the second read
    // fails, 0 is followed by 2.
    const std::uint64_t readNumber = _readIndex++;
    ReadOutcome out;
    std::string error;
    const auto text = Engine::Storage::ReadTextFile(path, &error);
    if (!text) {
        // out starts as Missing, so a read that gives neither text nor an error leaves here
        // without a log line.
        if (error.empty()) return out;
        out.status = ReadStatus::Unreadable;
        out.error = error;
        LogReadError(error);
        return out;
    }
    try {
        // parse throws unless the text is exactly one JSON value, so an empty or cut-off file
        // counts as damaged.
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

// Goes to the disk at each call and ignores _data, so it can return an older value than
// FindDocument when the key's last write failed. Missing, unreadable and damaged files all give
// nullopt, and none of them is moved aside.
std::optional<JsonDocument> DeviceDataService::ReadJsonFromFile(const std::string& filename) {
    if (!IsValidKey(filename)) {
        DebugManager::WriteError("refused file name \"" + filename + "\": not a plain file name", HEADER);
        return std::nullopt;
    }
    ReadOutcome read = ReadJsonFile(_folder / filename);
    if (read.status != ReadStatus::Ok) return std::nullopt;
    return std::move(read.doc);
}

// Changes the disk only: a document in memory under the same name stays as it was, and a failure
// is not entered in _unsaved, so it is not retried.
DataWriteResult DeviceDataService::WriteJsonToFile(const std::string& filename, const JsonDocument& doc) {
    DataWriteResult result;
    if (!IsValidKey(filename)) {
        // Returns without Reported, since no write was tried: a refused name neither counts as a
        // failed save nor raises SaveFailed.
        result.Fail(filename, "refused file name \"" + filename + "\": not a plain file name");
        DebugManager::WriteError(result.Error, HEADER);
        return result;
    }
    if (auto r = WriteFile(_folder / filename, Dump(doc)); !r) {
        result.Fail(filename, r.error, r.NoSpace());
        DebugManager::WriteError(r.error, HEADER);
    }
    return Reported(std::move(result));
}

// A known key keeps its slot, so the numbers in _index stay right. A new one takes the size before
// the append: with two entries stored, the third gets index 2.
void DeviceDataService::Store(const std::string& key, JsonDocument doc) {
    if (const auto it = _index.find(key); it != _index.end()) {
        _data[it->second].second = std::move(doc);
        return;
    }
    _index.emplace(key, _data.size());
    _data.emplace_back(key, std::move(doc));
}

// The pointer leads into _data. Use it before the next Store or Initialize, which may move,
// replace or drop the document.
const JsonDocument* DeviceDataService::Find(const std::string& key) const {
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_data[it->second].second;
}

// Memory is updated before the disk is tried, so after a failed write reads already return the new
// value. The result can also name other keys, because WriteDataToDisk retries earlier failures.
DataWriteResult DeviceDataService::WriteDocument(const std::string& key, JsonDocument doc, bool primitive) {
    if (!IsValidKey(key)) {
        DataWriteResult refused;
        refused.Fail(key, "refused key \"" + key + "\": not a plain file name");
        DebugManager::WriteError(refused.Error, HEADER);
        return refused;
    }
    if (primitive) {
        // The document need not be an object, since a non-primitive write may use this very key;
        // in that case a new object replaces it.
        const JsonDocument* current = Find(_primitivesKey);
        JsonDocument primitives =
            current != nullptr && current->is_object() ? *current : JsonDocument(JsonDocument::object());
        // With {"a":"x"} stored, writing "y" under b gives {"a":"x","b":"y"}, and that whole
        // object goes to the file.
        primitives[key] = std::move(doc);
        Store(_primitivesKey, std::move(primitives));
    } else {
        Store(key, std::move(doc));
    }
    return Reported(WriteDataToDisk(primitive ? std::string(_primitivesKey) : key));
}

const JsonDocument* DeviceDataService::FindDocument(const std::string& key, bool primitive) const {
    // A null document in a file of its own is returned as it is, so a null shared_ptr that was
    // saved reads back as null and not as the default.
    if (!primitive) return Find(key);
    const JsonDocument* primitives = Find(_primitivesKey);
    if (primitives == nullptr || !primitives->is_object()) return nullptr;
    const auto it = primitives->find(key);
    if (it == primitives->end() || it->is_null()) return nullptr;
    return &*it;
}

void DeviceDataService::ReportConversionFailure(const std::string& key, bool inMemory, bool primitive,
                                                const std::string& message) {
    // Information lines are for development builds; the error below is written in every build.
    if (DebugManager::EnableLogs) Engine::Log::Info("DeviceDataService - > error read file " + message + " ");
    // ReadFromFile arrives here with inMemory false; its file is left in place and only the log
    // records the failure.
    if (!inMemory) {
        DebugManager::WriteError(key + " does not convert and reads as the default: " + message, HEADER);
        return;
    }
    // The caller carries on with a default that may be saved over this key later: keep a copy.
    const std::string fileKey = primitive ? _primitivesKey : key;
    const fs::path file = _folder / fileKey;
    // The copy comes from memory, which is newer than the file if the last write failed. For a
    // primitive it is the whole shared object, not just the member that did not convert.
    const JsonDocument* doc = Find(fileKey);
    std::error_code ec;
    const fs::path aside = Engine::Storage::AsideName(file, CORRUPT_TAG);
    std::string where;
    if (doc == nullptr) {
        where = "no copy kept";
    } else if (auto r = WriteFile(aside, Dump(*doc)); r) {
        where = "copy kept as " + aside.filename().string();
    } else {
        where = "no copy kept: " + r.error;
    }
    DebugManager::WriteError(key + " does not convert and reads as the default (" + message + "); " + where, HEADER);
}

// The requested key goes first, then the earlier failures. If A failed before and B is saved now,
// B is written and then A; should A fail again, the result is not Ok although B reached the disk.
DataWriteResult DeviceDataService::WriteDataToDisk(const std::string& key) {
    DataWriteResult result;
    const auto write = [&](const std::string& k) {
        const JsonDocument* doc = Find(k);
        // A key without a document writes nothing and leaves the result Ok.
        if (doc == nullptr) return;
        if (auto r = WriteFile(_folder / k, Dump(*doc)); !r) {
            result.Fail(k, r.error, r.NoSpace());
            DebugManager::WriteError("cannot save " + k + ": " + r.error, HEADER);
            _unsaved.insert(k);
        } else {
            _unsaved.erase(k);
        }
    };
    write(key);
    // A key that failed once (storage full, say) would otherwise stay stale on disk until it changes again.
    if (!_unsaved.empty()) {
        // Walks _data and not _unsaved, because write erases from _unsaved and would invalidate an
        // iterator into it. The key itself is left out, having just been tried.
        for (const auto& entry : _data)
            if (entry.first != key && _unsaved.count(entry.first) != 0) write(entry.first);
    }
    return result;
}

// Deletes the folder along with its contents; a missing folder is no error. The tables in memory
// are not touched, so reads go on answering from them.
void DeviceDataService::EraseFiles() {
    std::error_code ec;
    if (!fs::exists(_folder, ec)) return;
    fs::remove_all(_folder, ec);
    if (ec) DebugManager::WriteError("cannot erase " + _folder.string() + ": " + ec.message(), HEADER);
}

}  // namespace QuorvexGames::Ramfold::Services::DeviceData
