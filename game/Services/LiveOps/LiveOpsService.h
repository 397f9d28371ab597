#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Reactive/Disposable.h"
#include "engine/Sdk/LiveOps/ILiveOpsSdk.h"
#include "engine/Tasks/Cancellation.h"
#include "game/Services/DeviceData/IDataService.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/LiveOps/KinoaManager.h"

namespace QuorvexGames::Ramfold::Services::LiveOps {

// The live-ops client as the game sees it. Always created by make_shared:
// its start-up keeps it alive while it runs.
class LiveOpsService final : public ILiveOpsService,
                             public Engine::Reactive::IDisposable,
                             public std::enable_shared_from_this<LiveOpsService> {
public:
    // The ids of the start-up login: all empty.
    class FakeData final : public IPlayerIds {
    public:
        std::string GetNativeId() const override { return {}; }
        std::string GetFacebookId() const override { return {}; }
        std::string GetAppleId() const override { return {}; }
        std::string GetGoogleId() const override { return {}; }
    };

    // Whether the running environment is production; anything else makes the player a tester.
    using ProductionCheck = std::function<bool()>;

    // `sdk` and `secrets` are the SDK and the game's credentials (settings of the
    // build); `isProduction` is read at every start-up and defaults to production.
    LiveOpsService(std::shared_ptr<DeviceData::IDataService> dataService,
                   std::shared_ptr<InternetChecker::IInternetChecker> internetChecker,
                   std::shared_ptr<Engine::Sdk::LiveOps::ILiveOpsSdk> sdk, Engine::Sdk::LiveOps::GameSecrets secrets,
                   ProductionCheck isProduction = {});
    ~LiveOpsService() override;
    LiveOpsService(const LiveOpsService&) = delete;
    LiveOpsService& operator=(const LiveOpsService&) = delete;

    // Running it again cancels an unfinished earlier run and begins once that has ended.
    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return true; }
    std::string_view ClassName() const override { return "LiveOpsService"; }

    using ILiveOpsService::GetConfiguration;
    using ILiveOpsService::GetConfigurationCollection;
    using ILiveOpsService::PublishEvent;

    Engine::Tasks::Task<void> Login(const IPlayerIds& ids) override;
    Engine::Tasks::Task<void> RefreshConfigurations() override;
    Engine::Tasks::Task<void> RefreshBattlefieldConfigurations() override;
    int GetConfigVersion() const override { return _kinoa->ConfigVersion; }
    bool IsNewUser() const override { return _kinoa->IsNewUser; }
    ConfigurationRecord GetConfiguration(std::type_index recordClass, int level) const override;
    ConfigurationRecord GetConfiguration(std::string_view key, int level) const override;
    ConfigurationRecordList GetConfigurationCollection(std::type_index recordClass) const override;
    ConfigurationRecordList GetConfigurationCollection(std::string_view key) const override;
    std::shared_ptr<IPlayerData> GetPlayer() const override { return _kinoa->GetPlayer(); }
    std::string GetPlayerId() const override { return _kinoa->GetPlayerId(); }
    void WritePlayerDataToBackend() override { _kinoa->WritePlayerDataToBackend(); }
    void PublishEvent(const std::string& eventName, const std::optional<EventParameters>& data) override {
        _kinoa->PublishEvent(eventName, data);
    }
    void DeleteUser() override { _kinoa->DeleteUser(); }
    bool IsTester() const override { return _kinoa->IsTester(); }

    void Dispose() override;

private:
    Engine::Tasks::Task<void> LoginLoop(Engine::Tasks::CancellationToken token);
    // A run that a newer one replaced ends when the newer one has the player state (or the
    // service is disposed), so whoever awaits the old run never goes on without a login.
    Engine::Tasks::Task<void> WaitForNewerRun();

    std::shared_ptr<KinoaManager> _kinoa;
    std::shared_ptr<DeviceData::IDataService> _dataService;
    std::shared_ptr<InternetChecker::IInternetChecker> _internetChecker;
    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
    ProductionCheck _isProduction;
    std::uint64_t _initGeneration = 0;
    bool _initRunning = false;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::Services::LiveOps
