#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Reactive/Disposable.h"
#include "engine/Sdk/LiveOps/ILiveOpsSdk.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Services/DeviceData/IDataService.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/LiveOps/IPlayerIds.h"
#include "game/Services/LiveOps/PlayerData.h"

namespace QuorvexGames::Ramfold::Services::LiveOps {

// The live-ops SDK client: SDK start-up, login and session, the player
// state, events and the configuration cache. Created and owned by
// LiveOpsService; always held by a shared_ptr, since its running coroutines
// keep it alive. Main thread only, except the start of InitializeAsync.
class KinoaManager final : public std::enable_shared_from_this<KinoaManager>, public Engine::Reactive::IDisposable {
public:
    static constexpr const char* _playerIdKey = "KinoaPlayerId";
    // The newest player state that did not reach the back end, kept until it does.
    static constexpr const char* _unsentPlayerStateKey = "KinoaUnsentPlayerState";
    static constexpr int _networkRequestsTimeout = 5;
    static constexpr int _tickEventsDelay = 60 * 1000;
    static constexpr std::size_t MAX_CONFIG_TEXT_LENGTH = 39;
    static constexpr const char* BATTLEFIELD_KEY = "BattleFieldLayout";
    // The user record, read only for the player id it carries.
    static constexpr const char* USER_DATA_KEY = "UserData";
    static constexpr std::size_t MAX_PLAYER_ID_LENGTH = 64;

    KinoaManager(std::shared_ptr<Engine::Sdk::LiveOps::ILiveOpsSdk> sdk, Engine::Sdk::LiveOps::GameSecrets secrets);
    ~KinoaManager() override;
    KinoaManager(const KinoaManager&) = delete;
    KinoaManager& operator=(const KinoaManager&) = delete;

    // Not set when a lost account was made again under the device's player id.
    bool IsNewUser = false;
    int ConfigVersion = 0;

    // Connectivity, then the SDK. An SDK refusal ends the task with that failure.
    Engine::Tasks::Task<void> InitializeAsync(std::shared_ptr<DeviceData::IDataService> dataService,
                                              std::shared_ptr<InternetChecker::IInternetChecker> internetChecker,
                                              bool isTester);
    // The player state of the opened session, or null when the attempt got none.
    Engine::Tasks::Task<std::shared_ptr<PlayerData>> LoginUsingId(const IPlayerIds& ids);

    Engine::Tasks::Task<void> RefreshConfigurations();
    Engine::Tasks::Task<void> RefreshBattlefieldConfigurations();
    ConfigurationRecord GetConfiguration(std::type_index recordClass, int level) const;
    ConfigurationRecordList GetConfigurationCollection(std::type_index recordClass) const;
    // The class registered under a configuration key.
    static std::optional<std::type_index> RecordClassOf(std::string_view key);
    std::size_t CachedClassCount() const { return _configurations.size(); }

    std::shared_ptr<PlayerData> GetPlayer() const { return _playerData; }
    const std::string& GetPlayerId() const { return _playerId; }
    bool IsTester() const { return _isTester; }

    void WritePlayerDataToBackend();
    void PublishEvent(const std::string& eventName, const std::optional<EventParameters>& data);
    void DeleteUser();

    // Ends the waits of the running start-up and login; the next InitializeAsync starts afresh.
    void CancelRun();
    bool IsRunCanceled() const { return _cancellationTokenSource->IsCancellationRequested(); }
    void Dispose() override;

private:
    struct Ids {
        std::string NativeId, FacebookId, AppleId, GoogleId;
    };
    using Settings = std::vector<Engine::Sdk::LiveOps::ConfigurationSetting>;

    Engine::Tasks::Task<bool> WaitForInternet(Engine::Tasks::CancellationToken token);
    // "KinoaPlayerId", or else the user record's id; empty on a first start.
    std::string StoredPlayerId() const;
    Engine::Tasks::Task<bool> RetrievePlayerAccounts(Ids ids, Engine::Tasks::CancellationToken token);
    Engine::Tasks::Task<std::shared_ptr<PlayerData>> StartSession(Engine::Tasks::CancellationToken token);
    Engine::Tasks::Task<std::optional<Settings>> DownloadWithRetries(
        std::vector<Engine::Sdk::LiveOps::DownloadRequest> requests, Engine::Tasks::CancellationToken token);
    void ApplySettings(const Settings& settings);
    std::vector<Engine::Sdk::LiveOps::DownloadRequest> BuildDownloadParams() const;
    Engine::Sdk::LiveOps::InitSettings BuildSdkSettings() const;

    Engine::Tasks::Task<void> RefreshWith(std::vector<Engine::Sdk::LiveOps::DownloadRequest> requests,
                                          Engine::Tasks::CancellationToken token);
    // Sends the current state; `answered` runs once the back end has answered.
    void SendPlayerState(std::function<void()> answered = {});
    void OnPlayerStateSent(std::uint64_t sendNumber, const Engine::Sdk::LiveOps::Result<Engine::Sdk::LiveOps::Done>& result);
    Engine::Tasks::Task<void> ResendUnsentPlayerState();
    void StoreUnsentPlayerState();
    void ClearUnsentPlayerState();
    std::optional<nlohmann::json> ReadUnsentPlayerState(const std::string& playerId) const;

    std::shared_ptr<Engine::Sdk::LiveOps::ILiveOpsSdk> _sdk;
    Engine::Sdk::LiveOps::GameSecrets _secrets;
    Engine::Tasks::CancellationTokenSource _cancelAll;
    bool _writingData = false;
    bool _isTester = false;
    std::map<std::type_index, ConfigurationRecordList> _configurations;
    // Key to configuration name, in the order the keys were first recorded.
    std::vector<std::pair<std::string, std::string>> _configurationName;
    std::vector<Engine::Sdk::LiveOps::DownloadRequest> _downloadParams;
    std::shared_ptr<PlayerData> _playerData;
    std::string _playerId;
    std::shared_ptr<DeviceData::IDataService> _dataService;
    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
    std::shared_ptr<InternetChecker::IInternetChecker> _internetChecker;

    std::uint64_t _sendCount = 0;
    bool _hasUnsentState = false;
    bool _resending = false;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::Services::LiveOps
