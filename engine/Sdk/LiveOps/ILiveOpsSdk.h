#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Sdk/LiveOps/LiveOpsTypes.h"

namespace Engine::Sdk::LiveOps {

// The live-ops back end's client SDK. Every call with a callback answers
// exactly once, later, on the main thread; never from inside the call.
class ILiveOpsSdk {
public:
    virtual ~ILiveOpsSdk() = default;

    virtual void SetLogLevel(LogLevel level) = 0;

    // Refused when the credentials are not the game's.
    virtual void Initialize(const InitSettings& settings, Callback<Done> done) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void InitializeMessaging(const SecurityConfiguration& security) = 0;
    virtual void SetMessageHandlers(CommandHandler onCommand, InAppMessageHandler onInAppMessage) = 0;

    // Accounts that share any non-empty id with `ids`, oldest first.
    virtual void GetRelatedAccounts(const PlayerIds& ids, Callback<std::vector<Account>> done) = 0;
    // Answers the new player's id.
    virtual void CreatePlayer(const PlayerIds& ids, bool isTester, Callback<std::string> done) = 0;

    // The active player that state and event calls act for.
    virtual void SetPlayerId(const std::string& playerId) = 0;
    virtual std::string PlayerId() const = 0;

    virtual void GetPlayerState(Callback<nlohmann::json> done) = 0;
    // Answers the player state of the opened session.
    virtual void SendStartSessionEvent(const StartSessionEvent& event, const nlohmann::json& playerState,
                                       Callback<nlohmann::json> done) = 0;
    virtual void SendCustomEvent(const CustomEvent& event, Callback<Done> done) = 0;
    // Also stores `playerState` as the player's whole state.
    virtual void SendCustomEvent(const CustomEvent& event, const nlohmann::json& playerState,
                                 Callback<Done> done) = 0;

    // One setting per requested key the back end holds at that version, in request order.
    virtual void DownloadConfigurations(const std::vector<DownloadRequest>& requests,
                                        Callback<std::vector<ConfigurationSetting>> done) = 0;

    // An empty id deletes the active player.
    virtual void DeletePlayer(const std::string& playerId, Callback<Done> done) = 0;
};

}  // namespace Engine::Sdk::LiveOps
