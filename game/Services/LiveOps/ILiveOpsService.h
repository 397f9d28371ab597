#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Tasks/Task.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationData.h"
#include "game/Services/IInitialize.h"
#include "game/Services/LiveOps/IPlayerData.h"
#include "game/Services/LiveOps/IPlayerIds.h"

namespace QuorvexGames::Ramfold::Services::LiveOps {

using ConfigurationRecord = std::shared_ptr<const Configs::Providers::LiveConfig::FeatureConfigurationData>;
// A downloaded list as it stood when asked for; later downloads replace it, never change it.
using ConfigurationRecordList = std::shared_ptr<const std::vector<ConfigurationRecord>>;
// Parameters of a custom event: text keys, values as the caller boxes them.
using EventParameters = std::map<std::string, nlohmann::json>;

// The live-ops client: login, configuration lookup, player state, events.
// Main thread only, except that the start-up may begin on a worker.
class ILiveOpsService : public IInitialize {
public:
    ~ILiveOpsService() override = default;

    virtual Engine::Tasks::Task<void> Login(const IPlayerIds& ids) = 0;
    virtual Engine::Tasks::Task<void> RefreshConfigurations() = 0;
    virtual Engine::Tasks::Task<void> RefreshBattlefieldConfigurations() = 0;
    virtual int GetConfigVersion() const = 0;
    virtual bool IsNewUser() const = 0;

    // The record of class T for the level; null when none.
    template <class T>
    std::shared_ptr<const T> GetConfiguration(int level) const {
        return std::dynamic_pointer_cast<const T>(GetConfiguration(std::type_index(typeid(T)), level));
    }
    // The record for the level: record number min(level, count); a level below 1
    // is the player's back-end level. Null when the class has no records.
    virtual ConfigurationRecord GetConfiguration(std::type_index recordClass, int level) const = 0;
    // The same by configuration key ("BoardConfig"); null for an unknown key.
    virtual ConfigurationRecord GetConfiguration(std::string_view key, int level) const = 0;

    // A new list of every record of class T in download order; none when the class has no entry.
    template <class T>
    std::optional<std::vector<std::shared_ptr<const T>>> GetConfigurationCollection() const {
        const auto list = GetConfigurationCollection(std::type_index(typeid(T)));
        if (!list) return std::nullopt;
        std::vector<std::shared_ptr<const T>> records;
        records.reserve(list->size());
        for (const auto& record : *list) {
            if (auto typed = std::dynamic_pointer_cast<const T>(record)) records.push_back(std::move(typed));
        }
        return records;
    }
    virtual ConfigurationRecordList GetConfigurationCollection(std::type_index recordClass) const = 0;
    virtual ConfigurationRecordList GetConfigurationCollection(std::string_view key) const = 0;

    // The player state, shared with the profile, which changes it in place; null until the session started.
    virtual std::shared_ptr<IPlayerData> GetPlayer() const = 0;
    virtual std::string GetPlayerId() const = 0;
    // Sends the whole player state.
    virtual void WritePlayerDataToBackend() = 0;
    // The parameters are copied; none sends the event without parameters.
    virtual void PublishEvent(const std::string& eventName, const std::optional<EventParameters>& data) = 0;
    void PublishEvent(const std::string& eventName);  // without parameters
    virtual void DeleteUser() = 0;
    virtual bool IsTester() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::LiveOps
