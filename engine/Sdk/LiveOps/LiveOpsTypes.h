#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Sdk::LiveOps {

// Outcome of one asynchronous call: a value on success, an error text otherwise.
template <typename T>
struct Result {
    bool Ok = false;
    T Value{};
    std::string Error;

    static Result Success(T value) { return Result{true, std::move(value), {}}; }
    static Result Failure(std::string error) { return Result{false, T{}, std::move(error)}; }
};

// Value of calls that answer only success or failure.
struct Done {};

template <typename T>
using Callback = std::function<void(Result<T>)>;

enum class LogLevel { Verbose, Info, Error, None };

struct GameSecrets {
    std::string GameId;
    std::string GameToken;
    bool AllowPersonalData = false;
};

enum class RetryReason { AlwaysRetry, NetworkErrorsOnly, Never };
enum class RetryStrategy { Linear, Exponential };

struct RetryConfiguration {
    RetryReason Reason = RetryReason::AlwaysRetry;
    RetryStrategy Strategy = RetryStrategy::Linear;
    int MaxAttempts = 3;
};

struct NetworkConfiguration {
    double RequestTimeoutSeconds = 5.0;
    RetryConfiguration Retry;
};

struct TickEventsConfiguration {
    int DelayMilliseconds = 60000;
};

struct SecurityConfiguration {
    bool SecurityValidation = true;
};

struct TimeConfiguration {
    bool UseServiceTime = true;
};

struct InitSettings {
    GameSecrets Secrets;
    NetworkConfiguration Network;
    TickEventsConfiguration TickEvents;
    SecurityConfiguration GameEventsSecurity;
    TimeConfiguration Time;
};

// The ids an account is known by. Empty ids never match anything.
struct PlayerIds {
    std::string PlayerId;
    std::string NativeId;
    std::string FacebookId;
    std::string GoogleId;
    std::string AppleId;
    std::array<std::string, 3> ExtraIds;
};

struct Account {
    PlayerIds Ids;
    bool IsTester = false;
};

struct StartSessionEvent {
    // One event is meant to be re-sent on retries; the id lets the log tell repeats apart.
    std::string Id;
    static StartSessionEvent Create();
};

struct CustomEvent {
    std::string Name;
    nlohmann::json Parameters;  // an object, or null for none

    explicit CustomEvent(std::string name, nlohmann::json parameters = nullptr)
        : Name(std::move(name)), Parameters(std::move(parameters)) {}
};

struct DownloadRequest {
    std::string Key;
    std::uint16_t Version = 0;
    bool GetDefault = false;
};

// One key as the back end serves it.
struct ConfigurationSetting {
    std::string Key;
    std::uint16_t Version = 0;
    std::string ConfigurationName;
    nlohmann::json Records = nlohmann::json::array();
};

struct Command {
    std::string Name;
    nlohmann::json Parameters;
};

struct InAppMessage {
    std::string Id;
    std::string OriginalJson;
};

using CommandHandler = std::function<void(const Command&)>;
using InAppMessageHandler = std::function<void(const InAppMessage&)>;

// Names of the operations, as the test hooks address them.
namespace Operation {
inline constexpr const char* INITIALIZE = "Initialize";
inline constexpr const char* GET_RELATED_ACCOUNTS = "GetRelatedAccounts";
inline constexpr const char* CREATE_PLAYER = "CreatePlayer";
inline constexpr const char* GET_PLAYER_STATE = "GetPlayerState";
inline constexpr const char* SEND_START_SESSION_EVENT = "SendStartSessionEvent";
inline constexpr const char* SEND_CUSTOM_EVENT = "SendCustomEvent";
inline constexpr const char* DOWNLOAD_CONFIGURATIONS = "DownloadConfigurations";
inline constexpr const char* DELETE_PLAYER = "DeletePlayer";
}  // namespace Operation

}  // namespace Engine::Sdk::LiveOps
