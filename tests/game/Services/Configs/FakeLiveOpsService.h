/*
 * Keeps configuration records in memory, grouped by their C++ class, and answers lookups by class
 * or by type key. Tests fill it through Load or LoadContent, and the service or an adapter then
 * queries it; the lookups by key find the class first and pass on to the lookups by class. A
 * refresh counts its calls and returns the task of the replaceable `download`, but leaves the
 * records as they are.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Tasks/Task.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationJson.h"
#include "game/Services/LiveOps/ILiveOpsService.h"

namespace ConfigTesting {

using QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig::FeatureConfigurationJson;
using QuorvexGames::Ramfold::Services::LiveOps::ConfigurationRecord;
using QuorvexGames::Ramfold::Services::LiveOps::ConfigurationRecordList;

// Serves records read from JSON the way the live-ops client looks them up.
class FakeLiveOpsService : public QuorvexGames::Ramfold::Services::LiveOps::ILiveOpsService {
public:
    // Used for requests with a level below 1.
    int playerLevel = 1;
    int refreshCalls = 0;
    int battlefieldRefreshCalls = 0;
    // What a refresh awaits; completes at once when unset.
    std::function<Engine::Tasks::Task<void>()> download;

    // A record list (a JSON array) or a shipped file ({"records": [...]}); replaces the keys it holds.
    void Load(std::string_view text) {
        auto document = nlohmann::json::parse(text);
        // Both branches are lvalues, so `list` is a reference into `document` and not a copy;
        // `document` has to outlive the loop.
        const auto& list = document.is_object() ? document.at("records") : document;
        // Collected apart from _records first, so a key's old list is replaced as a whole rather
        // than extended, and text that fails to parse leaves the stored records untouched.
        std::map<std::type_index, std::vector<ConfigurationRecord>> read;
        for (auto& record : FeatureConfigurationJson::ReadList(list)) {
            const auto& object = *record;
            // typeid on the referenced object yields its dynamic class, so records end up under
            // their concrete type. The object stays alive while the pointer moves into the list.
            read[std::type_index(typeid(object))].push_back(std::move(record));
        }
        for (auto& [type, records] : read) _records[type] = std::move(records);
    }

    void LoadContent(const std::filesystem::path& folder) {
        // The directory order is unspecified, so if two files hold the same key, either may win. A
        // missing folder throws.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            Load(text.str());
        }
    }

    void Remove(std::string_view key) {
        std::erase_if(_records, [key](const auto& entry) {
            return !entry.second.empty() && entry.second.front()->TypeKey() == key;
        });
    }
    void Clear() { _records.clear(); }

    Engine::Tasks::Task<void> Login(const QuorvexGames::Ramfold::Services::LiveOps::IPlayerIds&) override { co_return; }
    Engine::Tasks::Task<void> RefreshConfigurations() override {
        ++refreshCalls;
        // An empty std::function must not be called, so an unset download gives a finished task.
        return download ? download() : Engine::Tasks::CompletedTask();
    }
    Engine::Tasks::Task<void> RefreshBattlefieldConfigurations() override {
        ++battlefieldRefreshCalls;
        return download ? download() : Engine::Tasks::CompletedTask();
    }
    int GetConfigVersion() const override { return 1; }
    bool IsNewUser() const override { return false; }

    // Chooses by position in the list, not by any level member of the record. With 5 records,
    // level 7 clamps to 5 and gives index 4; level 0 with playerLevel 2 gives index 1.
    ConfigurationRecord GetConfiguration(std::type_index recordClass, int level) const override {
        const auto found = _records.find(recordClass);
        // The emptiness test also protects std::clamp below, whose bounds 1 and 0 would be invalid
        // for an empty list.
        if (found == _records.end() || found->second.empty()) return nullptr;
        const int wanted = level < 1 ? playerLevel : level;
        const auto count = static_cast<int>(found->second.size());
        return found->second[static_cast<std::size_t>(std::clamp(wanted, 1, count) - 1)];
    }
    ConfigurationRecord GetConfiguration(std::string_view key, int level) const override {
        for (const auto& [type, records] : _records) {
            // A list holds records of one class, so its first record speaks for the key of them
            // all.
            if (!records.empty() && records.front()->TypeKey() == key) return GetConfiguration(type, level);
        }
        return nullptr;
    }
    ConfigurationRecordList GetConfigurationCollection(std::type_index recordClass) const override {
        const auto found = _records.find(recordClass);
        // An unknown class gives null, not an empty list.
        if (found == _records.end()) return nullptr;
        // Hands out a copy of the list, so a later Load or Clear does not change what a caller
        // already holds; the records themselves are shared.
        return std::make_shared<const std::vector<ConfigurationRecord>>(found->second);
    }
    ConfigurationRecordList GetConfigurationCollection(std::string_view key) const override {
        for (const auto& [type, records] : _records) {
            if (!records.empty() && records.front()->TypeKey() == key) return GetConfigurationCollection(type);
        }
        return nullptr;
    }

    std::shared_ptr<QuorvexGames::Ramfold::Services::LiveOps::IPlayerData> GetPlayer() const override { return nullptr; }
    std::string GetPlayerId() const override { return "player"; }
    void WritePlayerDataToBackend() override {}
    void PublishEvent(const std::string&, const std::optional<QuorvexGames::Ramfold::Services::LiveOps::EventParameters>&) override {}
    void DeleteUser() override {}
    bool IsTester() const override { return false; }
    std::string_view ClassName() const override { return "FakeLiveOpsService"; }
    bool IsNeedCheckInternet() const override { return false; }
    Engine::Tasks::Task<void> InitializeAsync() override { co_return; }

private:
    std::map<std::type_index, std::vector<ConfigurationRecord>> _records;
};

}  // namespace ConfigTesting
