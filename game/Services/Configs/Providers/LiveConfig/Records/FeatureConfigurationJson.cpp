/*
 * Converts configuration records to and from JSON. Reading goes from text to array to single
 * records, where "$type" picks the class through FindConfig and the new record then reads its own
 * members. A bad record is logged and skipped so the rest of the list survives. Writing runs the
 * other way and leaves out whatever could not be read back for lack of a "$type".
 */
#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationJson.h"

#include <exception>
#include <string>

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

namespace {

constexpr std::string_view TAG = "[FeatureConfigurationData] : ";

void LogError(const std::string& message) { DebugManager::WriteError(std::string(TAG) + message); }

}  // namespace

std::shared_ptr<FeatureConfigurationData> FeatureConfigurationJson::ReadRecord(const nlohmann::json& object) {
    if (!object.is_object()) {
        LogError("record is not a JSON object, skipped: " + object.dump());
        return nullptr;
    }
    const auto type = object.find("$type");
    // The string test comes before get, which would throw on another JSON type outside the try
    // block below.
    if (type == object.end() || !type->is_string()) {
        LogError("record without a $type text, skipped: " + object.dump());
        return nullptr;
    }
    const auto key = type->get<std::string>();
    const Config* config = FeatureConfigurationData::FindConfig(key);
    if (config == nullptr) {
        LogError("unknown $type \"" + key + "\", record skipped.");
        return nullptr;
    }
    auto record = config->Create();
    try {
        record->ReadJson(object);
    } catch (const std::exception& error) {
        // The record may be only partly read at this point, so it is dropped rather than returned.
        LogError("\"" + key + "\" record skipped: " + error.what() + ".");
        return nullptr;
    }
    return record;
}

FeatureConfigurationJson::Records FeatureConfigurationJson::ReadList(const nlohmann::json& list) {
    Records records;
    if (!list.is_array()) {
        LogError("configuration list is not a JSON array (" + std::string(list.type_name()) + ").");
        return records;
    }
    // An upper bound, since skipped entries add nothing: an array holding one valid record and the
    // number 7 gives one record and one log line.
    records.reserve(list.size());
    for (const auto& object : list) {
        if (auto record = ReadRecord(object)) records.push_back(std::move(record));
    }
    return records;
}

FeatureConfigurationJson::Records FeatureConfigurationJson::ReadList(std::string_view text) {
    // The false turns off parse exceptions; bad text comes back as a discarded value, which is
    // tested next.
    auto list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded()) {
        LogError("configuration list is not valid JSON.");
        return {};
    }
    return ReadList(list);
}

nlohmann::ordered_json FeatureConfigurationJson::WriteRecord(const FeatureConfigurationData& record) {
    auto object = nlohmann::ordered_json::object();
    // Set first because ordered_json keeps insertion order, which puts "$type" ahead of the
    // members. A bare record gets none.
    if (const auto key = record.TypeKey(); !key.empty()) object["$type"] = std::string(key);
    record.WriteJson(object);
    return object;
}

nlohmann::ordered_json FeatureConfigurationJson::WriteList(const Records& records) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& record : records) {
        // The null test must come first, as the second half dereferences the record. ReadRecord
        // would refuse an object without "$type", so such records are not written.
        if (record == nullptr || record->TypeKey().empty()) {
            LogError("record without a $type left out of the written list.");
            continue;
        }
        list.push_back(WriteRecord(*record));
    }
    return list;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
