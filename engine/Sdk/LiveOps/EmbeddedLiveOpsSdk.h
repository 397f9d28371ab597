#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sdk/LiveOps/ILiveOpsSdk.h"
#include "engine/Sdk/LiveOps/LiveOpsBackend.h"
#include "engine/Sdk/LiveOps/LiveOpsSettings.h"

namespace Engine::Sdk::LiveOps {

// The live-ops SDK over the in-process back end. Answers arrive through the
// current frame loop after the back end's latency, so the manual clock drives
// them in tests. While the network predicate says offline, calls wait (or
// fail, per the back end's settings) before they go out.
class EmbeddedLiveOpsSdk final : public ILiveOpsSdk {
public:
    // The back end keeps its files in a folder of its own below `persistentDataFolder`.
    EmbeddedLiveOpsSdk(const std::filesystem::path& persistentDataFolder, BackendSettings settings,
                       std::function<bool()> isOnline = {});
    // Settings and seed from the content folder.
    static std::shared_ptr<EmbeddedLiveOpsSdk> FromContent(const std::filesystem::path& persistentDataFolder,
                                                           std::function<bool()> isOnline = {});
    ~EmbeddedLiveOpsSdk() override;
    EmbeddedLiveOpsSdk(const EmbeddedLiveOpsSdk&) = delete;
    EmbeddedLiveOpsSdk& operator=(const EmbeddedLiveOpsSdk&) = delete;

    void SetLogLevel(LogLevel level) override;
    void Initialize(const InitSettings& settings, Callback<Done> done) override;
    bool IsInitialized() const override;
    void InitializeMessaging(const SecurityConfiguration& security) override;
    void SetMessageHandlers(CommandHandler onCommand, InAppMessageHandler onInAppMessage) override;
    void GetRelatedAccounts(const PlayerIds& ids, Callback<std::vector<Account>> done) override;
    void CreatePlayer(const PlayerIds& ids, bool isTester, Callback<std::string> done) override;
    void SetPlayerId(const std::string& playerId) override;
    std::string PlayerId() const override;
    void GetPlayerState(Callback<nlohmann::json> done) override;
    void SendStartSessionEvent(const StartSessionEvent& event, const nlohmann::json& playerState,
                               Callback<nlohmann::json> done) override;
    void SendCustomEvent(const CustomEvent& event, Callback<Done> done) override;
    void SendCustomEvent(const CustomEvent& event, const nlohmann::json& playerState, Callback<Done> done) override;
    void DownloadConfigurations(const std::vector<DownloadRequest>& requests,
                                Callback<std::vector<ConfigurationSetting>> done) override;
    void DeletePlayer(const std::string& playerId, Callback<Done> done) override;

    // Test hooks. Operations are named by the constants of `Operation`; an
    // unknown name is a programming error (std::invalid_argument).
    void SetIsOnline(std::function<bool()> isOnline);
    void SetOfflineBehaviour(OfflineBehaviour behaviour);
    void SetLatency(double milliseconds);
    void SetExtraLatency(const std::string& operation, double milliseconds);
    void FailNext(const std::string& operation, int times, std::string error = "injected failure");
    void FailAlways(const std::string& operation, std::string error = "injected failure");
    void ClearFailures();
    // Unscaled loop times at which calls of the operation were made, oldest first.
    std::vector<double> CallTimes(const std::string& operation) const;
    // Handed to the registered handler on the main thread on the next frame.
    void DeliverCommand(Command command);
    void DeliverInAppMessage(InAppMessage message);

    LiveOpsBackend& Backend();
    // The settings of the last accepted initialisation.
    InitSettings Settings() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace Engine::Sdk::LiveOps
