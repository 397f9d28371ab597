/*
 * Builds the client's credentials, the back end's settings and its seed configurations from JSON
 * files under the content folder. The two settings loaders share ReadSettingsFile and TextMember,
 * which log a problem and hand back an empty object or text, so loading goes on with defaults. The
 * seed loader passes each parsed entry through ParseConfigurationSetting, which reports a reason
 * instead of logging, and drops what it rejects. JSON is parsed with exceptions off, so broken
 * text shows up as a discarded value.
 */
#include "engine/Sdk/LiveOps/LiveOpsSettings.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/Log/Log.h"
#include "engine/Sdk/LiveOps/LiveOpsFiles.h"
#include "engine/Settings/ContentDirectory.h"


namespace Engine::Sdk::LiveOps {
namespace fs = std::filesystem;

namespace {
constexpr const char* TAG = "[LiveOps] ";

// A variable that is set but empty counts as unset, so it can't blank out a value from the file.
std::string EnvOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? std::string(value) : std::move(fallback);
}

// The result is an object even on failure, because the callers look members up by name and then
// find none.
nlohmann::json ReadSettingsFile(const fs::path& path) {
    const auto text = Files::Read(path);
    if (!text) {
        Log::Error(std::string(TAG) + "settings file " + path.string() + " is missing");
        return nlohmann::json::object();
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(std::string(TAG) + "settings file " + path.string() + " is not a JSON object");
        return nlohmann::json::object();
    }
    return doc;
}

std::string TextMember(const nlohmann::json& doc, const char* name, const fs::path& file) {
    const auto it = doc.find(name);
    if (it == doc.end() || !it->is_string()) {
        Log::Error(std::string(TAG) + "\"" + name + "\" is missing from " + file.string());
        return {};
    }
    return it->get<std::string>();
}
}  // namespace

fs::path ContentDir() { return Settings::ContentDirectory(); }

GameSecrets LoadGameSecrets(const fs::path& contentDir) {
    const fs::path file = contentDir / "liveops" / "settings.json";
    const auto doc = ReadSettingsFile(file);
    GameSecrets secrets;
    secrets.GameId = EnvOr("RAMFOLD_LIVEOPS_GAME_ID", {});
    secrets.GameToken = EnvOr("RAMFOLD_LIVEOPS_TOKEN", {});
    // The file is consulted per value, after the environment: with the id set there and the token
    // not, just "game_token" is looked up, and a missing "game_id" goes unreported.
    if (secrets.GameId.empty()) secrets.GameId = TextMember(doc, "game_id", file);
    if (secrets.GameToken.empty()) secrets.GameToken = TextMember(doc, "game_token", file);
    return secrets;
}

BackendSettings LoadBackendSettings(const fs::path& contentDir) {
    const fs::path file = contentDir / "liveops" / "server.json";
    const auto doc = ReadSettingsFile(file);
    BackendSettings settings;
    settings.GameId = TextMember(doc, "game_id", file);
    settings.GameToken = TextMember(doc, "game_token", file);
    settings.SeedFolder = contentDir / "config" / "live";
    if (const auto it = doc.find("latency_ms"); it != doc.end()) {
        // Whole and fractional numbers both pass, and 0 is allowed. A value such as -1 or "5"
        // leaves the default of 5.0 in place.
        if (it->is_number() && it->get<double>() >= 0.0) {
            settings.LatencyMilliseconds = it->get<double>();
        } else {
            Log::Error(std::string(TAG) + "\"latency_ms\" in " + file.string() + " is not a number >= 0; using " +
                       std::to_string(settings.LatencyMilliseconds));
        }
    }
    // Both limits follow the same rule, so each name is paired with the field it fills; a field
    // keeps its default unless its value passes.
    for (const auto& [name, slot] : {std::pair<const char*, int*>{"events_kept", &settings.MaxEvents},
                                     std::pair<const char*, int*>{"event_days_kept", &settings.MaxEventAgeDays}}) {
        const auto it = doc.find(name);
        if (it == doc.end()) continue;
        // The range is tested in 64 bits before the value is narrowed to int, which the upper
        // bound fits. So 5000000000 is refused rather than cut down, and 0 or 2.5 is refused too.
        if (it->is_number_integer() && it->get<std::int64_t>() >= 1 && it->get<std::int64_t>() <= 100000000) {
            *slot = it->get<int>();
        } else {
            Log::Error(std::string(TAG) + "\"" + name + "\" in " + file.string() + " is not a whole number >= 1; using " +
                       std::to_string(*slot));
        }
    }
    if (const auto it = doc.find("offline"); it != doc.end()) {
        // Comparing the JSON value directly also copes with a non-text value: it equals neither
        // word and ends in the last branch, where the default of waiting stands.
        if (*it == "wait") {
            settings.Offline = OfflineBehaviour::WaitForNetwork;
        } else if (*it == "fail") {
            settings.Offline = OfflineBehaviour::FailAfterTimeout;
        } else {
            Log::Error(std::string(TAG) + "\"offline\" in " + file.string() + " is neither \"wait\" nor \"fail\"; waiting");
        }
    }
    return settings;
}

// Checks run in order and the first failure sets `reason`; on success `reason` is left untouched.
// The key is read before the other members so that their messages can name it.
std::optional<ConfigurationSetting> ParseConfigurationSetting(const nlohmann::json& j, std::string& reason) {
    if (!j.is_object()) {
        reason = "not an object";
        return std::nullopt;
    }
    ConfigurationSetting setting;
    const auto key = j.find("key");
    if (key == j.end() || !key->is_string() || key->get<std::string>().empty()) {
        reason = "no \"key\"";
        return std::nullopt;
    }
    setting.Key = key->get<std::string>();
    const auto version = j.find("version");
    // The parser stores whole numbers from 0 up as unsigned, so -1 and 1.0 fail the type test. The
    // bound keeps the cast below from wrapping: 65536 would become 0.
    if (version == j.end() || !version->is_number_unsigned() || version->get<std::uint64_t>() > 0xFFFFU) {
        reason = "\"version\" of " + setting.Key + " is not a number from 0 to 65535";
        return std::nullopt;
    }
    setting.Version = static_cast<std::uint16_t>(version->get<std::uint64_t>());
    // An empty name is served as it is: telling a broken configuration apart is the client's job.
    if (const auto name = j.find("configuration_name"); name != j.end() && !name->is_null()) {
        if (!name->is_string()) {
            reason = "\"configuration_name\" of " + setting.Key + " is not a text";
            return std::nullopt;
        }
        setting.ConfigurationName = name->get<std::string>();
    }
    const auto records = j.find("records");
    // An empty list passes, since all_of holds for no elements; a single non-object element
    // rejects the whole setting.
    if (records == j.end() || !records->is_array() ||
        !std::all_of(records->begin(), records->end(), [](const auto& r) { return r.is_object(); })) {
        reason = "\"records\" of " + setting.Key + " is not a list of objects";
        return std::nullopt;
    }
    setting.Records = *records;
    return setting;
}

// Writes the member names ParseConfigurationSetting reads, with the version as an unsigned number,
// which its type test needs. Change both together.
nlohmann::json ToJson(const ConfigurationSetting& setting) {
    return {{"key", setting.Key},
            {"version", setting.Version},
            {"configuration_name", setting.ConfigurationName},
            {"records", setting.Records}};
}

std::vector<ConfigurationSetting> LoadConfigurationSeed(const fs::path& folder) {
    std::vector<ConfigurationSetting> seed;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Error(std::string(TAG) + "configuration seed folder " + folder.string() + " is missing");
        return seed;
    }
    std::vector<fs::path> files;
    // With the error code given, a folder that can't be opened yields no entries instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the seed order the same on each run. Entries
    // sharing a key and version are all kept, in this order.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const auto text = Files::Read(file);
        // The null stands in for an unreadable file, so `text` has to be tested again below to
        // tell it from a file holding a plain null.
        auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nullptr);
        if (!text || doc.is_discarded()) {
            Log::Error(std::string(TAG) + "configuration seed " + file.string() + " does not parse; skipped");
            continue;
        }
        // A lone value is wrapped so that one loop serves both forms: {..} becomes [{..}]. A file
        // holding just 5 becomes [5] and is refused as not an object.
        const auto entries = doc.is_array() ? doc : nlohmann::json::array({doc});
        for (const auto& entry : entries) {
            std::string reason;
            if (auto setting = ParseConfigurationSetting(entry, reason)) {
                seed.push_back(std::move(*setting));
            } else {
                Log::Error(std::string(TAG) + "configuration seed " + file.string() + ": " + reason + "; skipped");
            }
        }
    }
    return seed;
}

}  // namespace Engine::Sdk::LiveOps
