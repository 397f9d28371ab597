/*
 * Keeps the settings as one JSON object in memory behind one mutex and writes the whole object out
 * on each change. Every public call takes the lock first and, except for Reload, goes through
 * Values(), which loads the file when the wanted path is not the one last loaded. Setters change
 * the object and then call Persist(); getters fall back to the default when the key is missing or
 * holds another type.
 */
#include "engine/Storage/StoredSettings.h"

#include <cmath>
#include <filesystem>
#include <mutex>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"

namespace Engine::Storage {
namespace fs = std::filesystem;

namespace {
struct State {
    std::mutex mutex;
    // Empty means nothing is loaded, so the next Values() reads the file.
    std::optional<fs::path> loadedFrom;
    nlohmann::json values = nlohmann::json::object();
};
State& S() {
    static State s;
    return s;
}

fs::path SettingsPath() { return DataDir() / StoredSettings::FILE_NAME; }

// Caller holds the mutex.
nlohmann::json& Values() {
    State& s = S();
    const fs::path path = SettingsPath();
    // Comparing with the current path is what makes a changed data folder trigger a new load.
    if (s.loadedFrom == path) return s.values;
    // Set before reading, so a missing or unreadable file is tried once, not on every call.
    s.loadedFrom = path;
    s.values = nlohmann::json::object();
    std::string error;
    // Only this file's leftovers: the data folder holds other modules' files too.
    RemoveTemporaryFiles(path.parent_path(), StoredSettings::FILE_NAME, &error);
    if (!error.empty()) Log::Error("StoredSettings: " + error);
    const auto text = ReadTextFile(path, &error);
    if (!text) {
        if (!error.empty()) Log::Error("StoredSettings: " + error);
        return s.values;
    }
    // With exceptions off, bad syntax gives a discarded value that is no object, so it takes the
    // same path below as valid JSON such as [1].
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
        s.values = std::move(parsed);
        return s.values;
    }
    std::string moveError;
    const auto aside = MoveAside(path, "corrupt", &moveError);
    Log::Error("StoredSettings: " + path.string() + " is not a JSON object; starting with defaults, " +
               (aside ? "damaged file kept as " + aside->string() : moveError));
    return s.values;
}

Result Persist() {
    std::error_code ec;
    // WriteFileAtomic does not create the folder. The error code is not checked, as the write then
    // fails and reports it.
    fs::create_directories(DataDir(), ec);
    // Stray bytes in a text are replaced: a throwing dump would fail this save and every later one.
    Result r = WriteFileAtomic(SettingsPath(), S().values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!r) Log::Error("StoredSettings: " + r.error);
    return r;
}

Result Set(std::string_view key, nlohmann::json value) {
    std::lock_guard lock(S().mutex);
    Values()[std::string(key)] = std::move(value);
    return Persist();
}
}  // namespace

bool StoredSettings::HasKey(std::string_view key) {
    std::lock_guard lock(S().mutex);
    return Values().contains(key);
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(S().mutex);
    const auto& v = Values();
    const auto it = v.find(key);
    // 2.0 is no integer and 3000000000 does not fit an int: both read as the default.
    if (it == v.end() || !it->is_number_integer()) return defaultValue;
    const auto n = it->get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(n);
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(S().mutex);
    const auto& v = Values();
    const auto it = v.find(key);
    // SetFloat stores a double, so 1.0f is written as 1.0 and stays a float after loading; a
    // hand-typed 1 reads as the default.
    if (it == v.end() || !it->is_number_float()) return defaultValue;
    // The file may be edited by hand; narrowing a double beyond float range is undefined.
    const double d = it->get<double>();
    // The negated test also turns NaN away, since comparing with NaN is false.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return defaultValue;
    return static_cast<float>(d);
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(S().mutex);
    const auto& v = Values();
    const auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return std::string(defaultValue);
    return it->get<std::string>();
}

Result StoredSettings::SetInt(std::string_view key, int value) { return Set(key, value); }
Result StoredSettings::SetFloat(std::string_view key, float value) { return Set(key, static_cast<double>(value)); }
Result StoredSettings::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

Result StoredSettings::DeleteKey(std::string_view key) {
    std::lock_guard lock(S().mutex);
    // An absent key changes nothing, so the file is not rewritten and the result is ok.
    if (Values().erase(std::string(key)) == 0) return {};
    return Persist();
}

void StoredSettings::Reload() {
    std::lock_guard lock(S().mutex);
    // The old values are replaced at the next load, so a change whose save failed is lost then.
    S().loadedFrom.reset();
}

}  // namespace Engine::Storage
