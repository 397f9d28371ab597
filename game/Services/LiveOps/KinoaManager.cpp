/*
 * Signs the player in to the live-ops back end, keeps one player state in memory and sends its
 * changes, and holds the downloaded game configurations. InitializeAsync comes first, since it
 * sets the data service, the network checker and the download list; LoginUsingId then finds or
 * creates the account, opens a session with the player state and refreshes the configurations. SDK
 * callbacks are turned into awaitable answers, and the account search, session start and downloads
 * repeat with a backoff until they succeed or are stopped. Later state writes stay stored on the
 * device until the back end confirms them.
 */
#include "game/Services/LiveOps/KinoaManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Tasks/TaskCompletionSource.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationJson.h"
#include "game/Services/LiveOps/LiveOpsSteps.h"
#include "game/Services/LiveOps/RetryBackoff.h"

namespace QuorvexGames::Ramfold::Services::LiveOps {

namespace Sdk = Engine::Sdk::LiveOps;
using Engine::Tasks::CancellationRegistration;
using Engine::Tasks::CancellationToken;
using Engine::Tasks::CancellationTokenSource;
using Engine::Tasks::OperationCanceledException;
using Engine::Tasks::Task;
using Engine::Tasks::TaskCompletionSource;
using Configs::Providers::LiveConfig::FeatureConfigurationData;
using Configs::Providers::LiveConfig::FeatureConfigurationJson;
using nlohmann::json;

namespace {

constexpr const char* TAG = "[KinoaManager] : ";

void Log(const std::string& message) { DebugManager::WriteLog(message); }

// Information lines of the platform log, which Prod leaves out.
void PlatformLog(const std::string& line) {
    if (DebugManager::EnableLogs) Engine::Log::Info(line);
}

// Lines that carry the player id or state: they give access to the account.
void PlatformLogPrivate(const std::string& line) { PlatformLog(line); }

std::string Cut(std::string_view text, std::size_t length) { return std::string(text.substr(0, length)); }

template <typename T>
Task<std::optional<Sdk::Result<T>>> NoAnswer() {
    co_return std::nullopt;
}

template <typename T>
Task<std::optional<Sdk::Result<T>>> AwaitAnswer(Task<Sdk::Result<T>> answer, CancellationRegistration registration) {
    std::optional<Sdk::Result<T>> result;
    try {
        result = co_await answer;
    } catch (const OperationCanceledException&) {
    }
    // Reached after an answer and after a cancellation alike. It detaches the callback from the
    // token, which may serve many more calls and would otherwise gather one callback for each.
    registration.Dispose();
    co_return result;
}

// Awaits one SDK callback. None when the token was cancelled first; the late
// answer is then dropped. The cancelled wait ends on the next frame, like the
// frame-loop waits, so nothing resumes inside the caller of Cancel.
// Not a coroutine itself: the SDK call starts here, and coroutines only get
// named arguments (temporaries handed to coroutine parameters are unsafe with
// the compilers we build on).
template <typename T, typename Start>
Task<std::optional<Sdk::Result<T>>> AwaitCallback(Start start, const CancellationToken& token) {
    // With a token cancelled beforehand the SDK call is not made, so no request goes out whose
    // answer nobody would take.
    if (token.IsCancellationRequested()) return NoAnswer<T>();
    TaskCompletionSource<Sdk::Result<T>> completion;
    auto answer = completion.GetTask();
    // The answer and the cancellation race for one completion source. Both use the Try form, so
    // whichever comes second is ignored instead of failing. The lambda owns a copy of the source,
    // so an SDK answer that arrives after the waiting coroutine has ended still has something
    // valid to call.
    start([completion](Sdk::Result<T> result) mutable { completion.TrySetResult(std::move(result)); });
    CancellationRegistration registration;
    if (token.CanBeCanceled()) {
        registration = token.Register([completion]() mutable {
            auto* loop = Engine::Loop::FrameLoop::Current();
            // Without a current frame loop nothing could deliver a posted cancellation and the
            // wait would hang, so it is ended directly.
            if (loop == nullptr) {
                completion.TrySetCanceled();
                return;
            }
            loop->Post([completion]() mutable { completion.TrySetCanceled(); });
        });
    }
    return AwaitAnswer<T>(std::move(answer), std::move(registration));
}

}  // namespace

KinoaManager::KinoaManager(std::shared_ptr<Sdk::ILiveOpsSdk> sdk, Sdk::GameSecrets secrets)
    : _sdk(std::move(sdk)),
      _secrets(std::move(secrets)),
      _cancellationTokenSource(std::make_unique<CancellationTokenSource>()) {
    if (!_sdk) throw std::invalid_argument("KinoaManager needs a live-ops SDK");
}

KinoaManager::~KinoaManager() { Dispose(); }

// Ends both the current run and the resend loop, and does nothing when called again, as the
// destructor does after an explicit call. The long coroutines keep the manager alive through self,
// so dropping the last outside pointer does not stop them; an owner calls Dispose for that.
void KinoaManager::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cancelAll.Cancel();
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
}

// Stops the run in progress but not the resending of an unsent state, which follows _cancelAll.
// The cancelled source stays in place, so login and refresh calls made afterwards start with a
// cancelled token until InitializeAsync makes a new one.
void KinoaManager::CancelRun() { _cancellationTokenSource->Cancel(); }

Sdk::InitSettings KinoaManager::BuildSdkSettings() const {
    Sdk::InitSettings settings;
    settings.Secrets = _secrets;
    settings.Secrets.AllowPersonalData = true;
    settings.Network.RequestTimeoutSeconds = _networkRequestsTimeout;
    // These retries belong to the SDK's network layer and are separate from the RetryBackoff loops
    // below, which repeat a call after the SDK has reported it as failed.
    settings.Network.Retry = {Sdk::RetryReason::AlwaysRetry, Sdk::RetryStrategy::Linear, 3};
    settings.TickEvents.DelayMilliseconds = _tickEventsDelay;
    settings.GameEventsSecurity.SecurityValidation = true;
    settings.Time.UseServiceTime = true;
    return settings;
}

std::vector<Sdk::DownloadRequest> KinoaManager::BuildDownloadParams() const {
    std::vector<Sdk::DownloadRequest> requests;
    for (const auto& config : FeatureConfigurationData::Configs()) {
        requests.push_back({std::string(config.Key), config.Version, false});
    }
    return requests;
}

// Turns a cancelled wait into false, so callers can leave their loops without a try block. With no
// checker set, the network counts as available. The predicate holds its own pointer to the
// checker, so InitializeAsync may replace the member while a wait is running.
Task<bool> KinoaManager::WaitForInternet(CancellationToken token) {
    auto checker = _internetChecker;
    auto wait = Engine::Tasks::WaitUntil([checker] { return !checker || checker->IsAvailable(); }, token);
    try {
        co_await wait;
    } catch (const OperationCanceledException&) {
        co_return false;
    }
    co_return true;
}

// Reports a cancelled start with OperationCanceledException and a failed SDK initialisation with
// runtime_error; neither is tried again here.
Task<void> KinoaManager::InitializeAsync(std::shared_ptr<DeviceData::IDataService> dataService,
                                         std::shared_ptr<InternetChecker::IInternetChecker> internetChecker,
                                         bool isTester) {
    // Keeps the manager alive across the waits below, as the same line does in the other long
    // coroutines. The manager must be owned by a shared_ptr, otherwise shared_from_this throws.
    auto self = shared_from_this();
    _isTester = isTester;
    _dataService = std::move(dataService);
    _internetChecker = std::move(internetChecker);
    // The old source is cancelled before it is replaced: waits of an earlier run hold its token,
    // and after the replacement CancelRun could no longer reach them.
    _cancellationTokenSource->Cancel();
    _cancellationTokenSource = std::make_unique<CancellationTokenSource>();
    const auto token = _cancellationTokenSource->Token();

    const auto settings = BuildSdkSettings();
    _sdk->SetLogLevel(Sdk::LogLevel::Error);
    double watch = LiveOpsSteps::Now();
    _downloadParams = BuildDownloadParams();

    LiveOpsSteps::SendStart(LiveOpsSteps::CLIENT_STEP_START, "init_internet_check");
    auto internet = WaitForInternet(token);
    if (!co_await std::move(internet)) throw OperationCanceledException();
    LiveOpsSteps::SendComplete(LiveOpsSteps::CLIENT_STEP_COMPLETE, "init_internet_check", LiveOpsSteps::Now() - watch);
    watch = LiveOpsSteps::Now();

    LiveOpsSteps::SendStart(LiveOpsSteps::CLIENT_STEP_START, "init_sdk_initialize");
    auto sdk = _sdk;
    auto initializing =
        AwaitCallback<Sdk::Done>([sdk, settings](auto done) { sdk->Initialize(settings, std::move(done)); }, token);
    const auto initialized = co_await initializing;
    if (!initialized) throw OperationCanceledException();
    if (!initialized->Ok) throw std::runtime_error("Live-ops SDK initialisation failed: " + initialized->Error);
    LiveOpsSteps::SendComplete(LiveOpsSteps::CLIENT_STEP_COMPLETE, "init_sdk_initialize", LiveOpsSteps::Now() - watch);

    _sdk->InitializeMessaging(Sdk::SecurityConfiguration{true});
    _sdk->SetMessageHandlers([](const Sdk::Command&) {},
                             [](const Sdk::InAppMessage& message) { PlatformLogPrivate(message.OriginalJson); });
}

// Returns null when the account search or the session start was stopped, or when no player could
// be created. A cancellation during the last step, the configuration refresh, throws instead,
// although the session is open and _playerData is set by then.
Task<std::shared_ptr<PlayerData>> KinoaManager::LoginUsingId(const IPlayerIds& playerIds) {
    auto self = shared_from_this();
    // Copied before the first wait: the caller's ids need not outlive the call.
    const Ids ids{playerIds.GetNativeId(), playerIds.GetFacebookId(), playerIds.GetAppleId(), playerIds.GetGoogleId()};
    const auto token = _cancellationTokenSource->Token();
    double watch = LiveOpsSteps::Now();
    // Gives the seconds since the previous call and restarts the watch, so each step is measured
    // alone: with the watch at 10.0, calls at 10.5 and 12.0 return 0.5 and 1.5.
    auto elapsed = [&watch] {
        const double now = LiveOpsSteps::Now();
        const double seconds = now - watch;
        watch = now;
        return seconds;
    };

    LiveOpsSteps::SendStart(LiveOpsSteps::CLIENT_STEP_START, "login_read_player_key_data");
    _playerId = StoredPlayerId();
    double seconds = elapsed();
    Log("login -  ReadData duration: " + LiveOpsSteps::FormatSeconds(seconds));
    LiveOpsSteps::SendComplete(LiveOpsSteps::CLIENT_STEP_COMPLETE, "login_read_player_key_data", seconds);

    LiveOpsSteps::SendStart(LiveOpsSteps::CLIENT_STEP_START, "login_retrieve_player_accounts");
    auto accounts = RetrievePlayerAccounts(ids, token);
    if (!co_await std::move(accounts)) co_return nullptr;
    seconds = elapsed();
    Log("login - GetRelatedAccounts duration: " + LiveOpsSteps::FormatSeconds(seconds));
    LiveOpsSteps::SendComplete(LiveOpsSteps::CLIENT_STEP_COMPLETE, "login_retrieve_player_accounts", seconds);

    if (_dataService) {
        const auto written = _dataService->WriteData(_playerIdKey, _playerId);
        if (!written) DebugManager::WriteError(std::string(TAG) + "The player id was not stored: " + written.Error);
    }
    // Set before StartSession, because the GetPlayerState call made there passes no player id of
    // its own.
    _sdk->SetPlayerId(_playerId);

    LiveOpsSteps::SendStart(LiveOpsSteps::CLIENT_STEP_START, "login_start_session");
    auto session = StartSession(token);
    auto state = co_await std::move(session);
    if (!state) co_return nullptr;
    seconds = elapsed();
    Log("login - StartSession duration: " + LiveOpsSteps::FormatSeconds(seconds));
    LiveOpsSteps::SendComplete(LiveOpsSteps::CLIENT_STEP_COMPLETE, "login_start_session", seconds);

    LiveOpsSteps::SendStart(LiveOpsSteps::CLIENT_STEP_START, "login_refresh_configurations");
    auto refresh = RefreshWith(_downloadParams, token);
    co_await std::move(refresh);
    seconds = elapsed();
    Log("login - RefreshConfigurations duration: " + LiveOpsSteps::FormatSeconds(seconds));
    LiveOpsSteps::SendComplete(LiveOpsSteps::CLIENT_STEP_COMPLETE, "login_refresh_configurations", seconds);

    Log(std::string("LoginUsingId() => IsNewUser = ") + (IsNewUser ? "True" : "False") + " :: " +
        "_playerData = " + state->ToJson().dump() + " :: " + "_configurations = " + std::to_string(_configurations.size()));
    co_return state;
}

// Leaves the chosen player in _playerId and returns true, or returns false when stopped or when
// creation failed. The search repeats until the back end answers; an empty list is still an answer
// and means that no account was found, while an unset optional means that no call has succeeded
// yet.
Task<bool> KinoaManager::RetrievePlayerAccounts(Ids ids, CancellationToken token) {
    auto self = shared_from_this();
    auto sdk = _sdk;
    std::optional<std::vector<Sdk::Account>> accounts;
    RetryBackoff backoff;
    for (bool first = true; !accounts && !token.IsCancellationRequested(); first = false) {
        if (!first) {
            auto wait = backoff.Wait(token);
            if (!co_await std::move(wait)) break;
        }
        {
            auto wait = WaitForInternet(token);
            if (!co_await std::move(wait)) break;
        }
        Sdk::PlayerIds search;
        search.PlayerId = _playerId;
        search.NativeId = ids.NativeId;
        search.FacebookId = ids.FacebookId;
        search.GoogleId = ids.GoogleId;
        search.AppleId = ids.AppleId;
        auto asking = AwaitCallback<std::vector<Sdk::Account>>(
            [sdk, search](auto done) { sdk->GetRelatedAccounts(search, std::move(done)); }, token);
        auto answer = co_await asking;
        if (answer && answer->Ok) accounts = std::move(answer->Value);
    }
    if (!accounts) co_return false;

    Log("LoginUsingId() => accountList = " + std::to_string(accounts->size()));
    if (accounts->empty()) {
        Sdk::PlayerIds create;
        create.NativeId = ids.NativeId;
        create.FacebookId = ids.FacebookId;
        create.GoogleId = ids.GoogleId;
        create.AppleId = ids.AppleId;
        // A device that knows its player id lost the account with the back end's
        // database: it is made again under that id, so the player keeps one identity.
        const bool rebuilding = !_playerId.empty();
        create.PlayerId = _playerId;
        IsNewUser = !rebuilding;
        // Not cancellable: a player the back end created must not be forgotten,
        // or the next attempt would create another one.
        auto creating = AwaitCallback<std::string>(
            [sdk, create](auto done) { sdk->CreatePlayer(create, false, std::move(done)); }, CancellationToken::None());
        auto created = co_await creating;
        if (rebuilding && (!created || !created->Ok || created->Value != create.PlayerId)) {
            // One account under a new id is better than a start that never ends.
            DebugManager::WriteError(std::string(TAG) + "The account could not be made again under the stored player id (" +
                                     (created && !created->Ok ? created->Error : std::string("another id")) +
                                     "); a new player is created.");
            IsNewUser = true;
            create.PlayerId.clear();
            auto fresh = AwaitCallback<std::string>(
                [sdk, create](auto done) { sdk->CreatePlayer(create, false, std::move(done)); }, CancellationToken::None());
            created = co_await fresh;
        }
        // _playerId is assigned only after this check, so a failed creation leaves the stored id
        // in place for the next attempt.
        if (!created || !created->Ok || created->Value.empty()) {
            DebugManager::WriteError(std::string(TAG) + "Player creation failed: " +
                                     (created && !created->Ok ? created->Error : std::string("no player id")));
            co_return false;
        }
        _playerId = created->Value;
        // Stored here and not left to LoginUsingId, which writes the id only after this method
        // returns true. If the token was cancelled meanwhile, the method returns false, and
        // without this write the next start would not know the new player.
        if (_dataService) {
            const auto written = _dataService->WriteData(_playerIdKey, _playerId);
            if (!written) DebugManager::WriteError(std::string(TAG) + "The player id was not stored: " + written.Error);
        }
        PlatformLog(IsNewUser ? "Kinoa: Player Created !!" : "Kinoa: Player account made again under its stored id");
        co_return !token.IsCancellationRequested();
    }

    IsNewUser = false;
    if (accounts->size() >= 2) Engine::Log::Error("2 accounts found for user");
    // The last entry of the answer wins, also over the stored id: for accounts A and B the login
    // continues as B.
    _playerId = accounts->back().Ids.PlayerId;
    co_return true;
}

// An empty result is no error: the login then searches by the external ids and creates a new
// player if nothing is found. Each level of the user record is checked for presence and type, so a
// damaged record gives an empty id and not an exception.
std::string KinoaManager::StoredPlayerId() const {
    if (!_dataService) return {};
    auto id = _dataService->ReadData<std::string>(_playerIdKey, std::string());
    if (!id.empty()) return id;
    // The user record carries the same id: it still names the player when the key was lost.
    const auto record = _dataService->ReadData<DeviceData::JsonDocument>(USER_DATA_KEY, DeviceData::JsonDocument());
    if (!record.is_object()) return {};
    const auto profile = record.find("_profile");
    if (profile == record.end() || !profile->is_object()) return {};
    const auto userId = profile->find("UserId");
    if (userId == profile->end() || !userId->is_string()) return {};
    id = userId->get<std::string>();
    return id.size() <= MAX_PLAYER_ID_LENGTH ? id : std::string();
}

Task<std::shared_ptr<PlayerData>> KinoaManager::StartSession(CancellationToken token) {
    auto self = shared_from_this();
    auto sdk = _sdk;
    double step = LiveOpsSteps::Now();
    const double total = step;
    auto stepSeconds = [&step] {
        const double now = LiveOpsSteps::Now();
        const double seconds = now - step;
        step = now;
        return LiveOpsSteps::FormatSeconds(seconds);
    };
    // Created once, outside the send loop, so each retry repeats the same start event and does not
    // make a new one.
    const auto startEvent = Sdk::StartSessionEvent::Create();

    // A state left from an earlier login of this manager is used as it is. The read loop is then
    // skipped, and so is the stored unsent copy, which was itself written from _playerData.
    std::shared_ptr<PlayerData> state = _playerData;
    const bool readFromBackend = !state;
    // What the back end answered, sent back as it came: re-written from the
    // parsed state, a member refused for its type would reach the back end as
    // its default and pass for the player's value at the next start.
    std::optional<json> asRead;
    RetryBackoff readBackoff;
    for (bool first = true; !state && !token.IsCancellationRequested(); first = false) {
        if (!first) {
            auto wait = readBackoff.Wait(token);
            if (!co_await std::move(wait)) break;
        }
        auto reading = AwaitCallback<json>([sdk](auto done) { sdk->GetPlayerState(std::move(done)); }, token);
        auto answer = co_await reading;
        if (answer && answer->Ok) {
            state = PlayerData::FromJson(answer->Value);
            if (answer->Value.is_object()) asRead = answer->Value;
        }
        Log("StartSession - GetState duration: " + stepSeconds());
        Log("StartSession() => _playerData = " + (state ? state->ToJson().dump() : std::string("null")));
    }
    if (!state) co_return nullptr;

    // Progress whose sends failed is newer than what the back end holds.
    if (readFromBackend) {
        if (auto unsent = ReadUnsentPlayerState(_playerId)) {
            state = PlayerData::FromJson(*unsent);
            // The raw answer belongs to the state just replaced; left set, it would be sent in
            // place of the newer progress.
            asRead.reset();
            Log("StartSession() => sending the player state that did not reach the back end");
        }
    }

    std::optional<json> opened;
    RetryBackoff sendBackoff;
    while (!token.IsCancellationRequested()) {
        const json current = asRead ? *asRead : state->ToJson();
        auto sending = AwaitCallback<json>(
            [sdk, startEvent, current](auto done) { sdk->SendStartSessionEvent(startEvent, current, std::move(done)); },
            token);
        auto answer = co_await sending;
        Log("StartSession - SendStartSessionEvent duration: " + stepSeconds());
        if (answer && answer->Ok) {
            opened = std::move(answer->Value);
            break;
        }
        {
            auto wait = sendBackoff.Wait(token);
            if (!co_await std::move(wait)) break;
        }
    }
    if (!opened) co_return nullptr;

    // JSON null in a successful answer means that the session is open but no state came back, so
    // the state that was sent stays in use. An unset optional, handled above, means that no send
    // succeeded.
    if (!opened->is_null()) {
        const auto sent = state;
        // An echo of what was sent was read already; its refusals are not logged twice.
        const auto body = [](json j) {
            // These members are removed on both sides of the comparison, so a difference in them
            // alone does not hide an echo: a sent {"a": 1} that returns with a player id added
            // still counts as the same state.
            if (j.is_object()) {
                j.erase(Sdk::PlayerState::PLAYER_ID_NAME);
                j.erase(Sdk::PlayerState::IS_TESTER_NAME);
            }
            return j;
        };
        const bool echo = body(*opened) == body(asRead ? *asRead : sent->ToJson());
        state = PlayerData::FromJson(*opened, !echo);
        // A state sent from the parsed copy carried defaults for its missing or refused members.
        state->KeepReceivedOnlyAsIn(*sent);
        PlatformLogPrivate("The new game session is successfully started.\nThe remote Player State received successfully: "
                           "Player ID: \"" + _playerId + "\".");
    }
    // The session start stored the state it sent.
    ClearUnsentPlayerState();
    state->Init(_isTester);
    _playerData = state;
    Log("StartSession - init duration: " + stepSeconds());
    Log("StartSession - total duration: " + LiveOpsSteps::FormatSeconds(LiveOpsSteps::Now() - total));
    co_return state;
}

// Returns none when there is nothing to ask for or when the loop was stopped; RefreshWith tells
// the two apart by the token. An empty request list ends here at once, because an answer without
// settings counts as a failure below and would be asked for again and again.
Task<std::optional<KinoaManager::Settings>> KinoaManager::DownloadWithRetries(std::vector<Sdk::DownloadRequest> requests,
                                                                            CancellationToken token) {
    auto self = shared_from_this();
    if (requests.empty()) co_return std::nullopt;
    auto sdk = _sdk;
    std::optional<Settings> response;
    RetryBackoff backoff;
    while (!token.IsCancellationRequested()) {
        {
            auto wait = WaitForInternet(token);
            if (!co_await std::move(wait)) break;
        }
        const double watch = LiveOpsSteps::Now();
        auto downloading = AwaitCallback<Settings>(
            [sdk, requests](auto done) { sdk->DownloadConfigurations(requests, std::move(done)); }, token);
        auto answer = co_await downloading;
        Log("RefreshConfigurations - SmartDownloadAsync duration: " + LiveOpsSteps::FormatSeconds(LiveOpsSteps::Now() - watch));
        if (answer && answer->Ok && !answer->Value.empty()) {
            response = std::move(answer->Value);
            break;
        }
        {
            auto wait = backoff.Wait(token);
            if (!co_await std::move(wait)) break;
        }
    }
    co_return response;
}

Task<void> KinoaManager::RefreshWith(std::vector<Sdk::DownloadRequest> requests, CancellationToken token) {
    auto self = shared_from_this();
    const double watch = LiveOpsSteps::Now();
    auto download = DownloadWithRetries(std::move(requests), token);
    auto response = co_await std::move(download);
    if (!response) {
        // Stopped before an answer came: a cancellation, never a finished refresh.
        token.ThrowIfCancellationRequested();
        co_return;
    }
    Log("RefreshConfigurations() => refreshConfigurationsTime = " + LiveOpsSteps::FormatSeconds(LiveOpsSteps::Now() - watch) +
        " :: response.Data.Settings.Count = " + std::to_string(response->size()));
    ApplySettings(*response);
}

Task<void> KinoaManager::RefreshConfigurations() {
    return RefreshWith(_downloadParams, _cancellationTokenSource->Token());
}

// Builds the download list itself when InitializeAsync has not filled it yet. If no entry has
// BATTLEFIELD_KEY, the empty request list makes RefreshWith return without a download.
Task<void> KinoaManager::RefreshBattlefieldConfigurations() {
    if (_downloadParams.empty()) _downloadParams = BuildDownloadParams();
    std::vector<Sdk::DownloadRequest> requests;
    for (const auto& request : _downloadParams) {
        if (request.Key == BATTLEFIELD_KEY) requests.push_back(request);
    }
    return RefreshWith(std::move(requests), _cancellationTokenSource->Token());
}

// Notes each setting's name by key and its records by class. Only a new key or a changed name
// raises ConfigVersion and sends the analytics event; new records under an unchanged name replace
// the old ones without either.
void KinoaManager::ApplySettings(const Settings& settings) {
    bool changed = false;
    for (const auto& setting : settings) {
        const std::string key = Cut(setting.Key, MAX_CONFIG_TEXT_LENGTH);
        if (setting.ConfigurationName.empty()) {
            DebugManager::WriteError("Config is broken, config name = " + setting.Key);
            continue;
        }
        const std::string name = Cut(setting.ConfigurationName, MAX_CONFIG_TEXT_LENGTH);
        const auto known = std::find_if(_configurationName.begin(), _configurationName.end(),
                                        [&key](const auto& entry) { return entry.first == key; });
        if (known == _configurationName.end()) {
            _configurationName.emplace_back(key, name);
            changed = true;
        } else if (known->second != name) {
            known->second = name;
            changed = true;
        }

        auto records = FeatureConfigurationJson::ReadList(setting.Records);
        if (records.empty()) continue;
        // A new list takes the place of the old one instead of changing it, so code that still
        // holds a list from GetConfigurationCollection can go on reading it after a refresh.
        auto list = std::make_shared<std::vector<ConfigurationRecord>>(records.begin(), records.end());
        const auto& first = *records.front();
        // typeid of the referenced record yields its run-time class, the same key that
        // RecordClassOf computes. The first record stands for the whole list.
        _configurations[std::type_index(typeid(first))] = std::move(list);
    }
    if (!changed) return;
    ++ConfigVersion;
    std::vector<Engine::Sdk::AnalyticsParameter> parameters;
    for (const auto& [key, name] : _configurationName) parameters.emplace_back(key, name);
    Engine::Sdk::Analytics::LogEvent("user_configurations", std::move(parameters));
}

// Levels count from 1, and a level past the end gets the last record. With 10 records, level 3
// gives index 2, and level 25 gives min(25, 10) - 1 = 9. A level below 1 asks for the player's own
// level. Null means that the class has no records.
ConfigurationRecord KinoaManager::GetConfiguration(std::type_index recordClass, int level) const {
    const auto found = _configurations.find(recordClass);
    if (found == _configurations.end() || !found->second || found->second->empty()) return nullptr;
    std::int64_t wanted = level;
    if (wanted < 1) {
        // Before the first session, or with a broken back-end level, the first record.
        wanted = _playerData && _playerData->Progression ? _playerData->Progression->Level : 1;
        if (wanted < 1) wanted = 1;
    }
    const auto& list = *found->second;
    const auto index = static_cast<std::size_t>(std::min<std::int64_t>(wanted, static_cast<std::int64_t>(list.size()))) - 1;
    return list[index];
}

ConfigurationRecordList KinoaManager::GetConfigurationCollection(std::type_index recordClass) const {
    const auto found = _configurations.find(recordClass);
    return found == _configurations.end() ? nullptr : found->second;
}

// Creates a throwaway record just to learn its run-time class, under which _configurations files
// the list. An unknown key gives none.
std::optional<std::type_index> KinoaManager::RecordClassOf(std::string_view key) {
    const auto* config = FeatureConfigurationData::FindConfig(key);
    if (config == nullptr) return std::nullopt;
    const auto record = config->Create();
    const auto& object = *record;
    return std::type_index(typeid(object));
}

// The mark covers only the synchronous part, so it stops a call made from inside this one. A call
// made while an answer is still pending goes through and becomes the newest send.
void KinoaManager::WritePlayerDataToBackend() {
    if (_writingData) return;
    if (!_playerData) {
        DebugManager::WriteError(std::string(TAG) + "WritePlayerDataToBackend without a player state; nothing sent.");
        return;
    }
    _writingData = true;
    struct ClearMark {
        bool& mark;
        ~ClearMark() { mark = false; }
    } clearMark{_writingData};
    SendPlayerState();
}

// Needs a non-null _playerData, which both callers check. The callback holds the manager weakly,
// so a pending send does not keep it alive. It calls answered after OnPlayerStateSent, so the
// resend loop that waits for it finds _hasUnsentState up to date.
void KinoaManager::SendPlayerState(std::function<void()> answered) {
    const auto number = ++_sendCount;
    // Kept on the device until the back end has it: a game closed while the
    // send is on its way sends it at the next start instead of losing it.
    _hasUnsentState = true;
    StoreUnsentPlayerState();
    std::weak_ptr<KinoaManager> weak = weak_from_this();
    _sdk->SendCustomEvent(Sdk::CustomEvent("player_update"), _playerData->ToJson(),
                          [weak, number, answered = std::move(answered)](Sdk::Result<Sdk::Done> result) {
                              if (auto self = weak.lock()) self->OnPlayerStateSent(number, result);
                              if (answered) answered();
                          });
}

void KinoaManager::OnPlayerStateSent(std::uint64_t sendNumber, const Sdk::Result<Sdk::Done>& result) {
    // Only the newest send matters: it carries the newest state.
    if (sendNumber != _sendCount) return;
    if (result.Ok) {
        ClearUnsentPlayerState();
        return;
    }
    DebugManager::WriteError(std::string(TAG) + "The player state was not sent (" + result.Error +
                             "); it is sent again when the network is back.");
    _hasUnsentState = true;
    StoreUnsentPlayerState();
    // A running loop looks at _hasUnsentState again after each of its sends, so a failure during
    // it must not start a second loop.
    if (!_resending) Engine::Tasks::Forget(ResendUnsentPlayerState());
}

// Sends the current state repeatedly until the flag is cleared. It follows _cancelAll, so neither
// CancelRun nor a new InitializeAsync stops it, while Dispose does.
Task<void> KinoaManager::ResendUnsentPlayerState() {
    auto self = shared_from_this();
    _resending = true;
    struct ClearMark {
        bool& mark;
        ~ClearMark() { mark = false; }
    } clearMark{_resending};
    const auto token = _cancelAll.Token();
    RetryBackoff backoff;
    while (_hasUnsentState && !token.IsCancellationRequested()) {
        {
            auto wait = backoff.Wait(token);
            if (!co_await std::move(wait)) break;
        }
        {
            auto wait = WaitForInternet(token);
            if (!co_await std::move(wait)) break;
        }
        // Checked again after the waits, during which an ordinary write may have reached the back
        // end and cleared the flag.
        if (!_hasUnsentState || !_playerData) break;
        TaskCompletionSource<> answered;
        auto done = answered.GetTask();
        SendPlayerState([answered]() mutable { answered.TrySetResult(); });
        co_await done;
    }
}

// The player id goes into the entry so that, after a change of account on this device,
// ReadUnsentPlayerState refuses progress that belongs to another player. Each call overwrites the
// single entry with the current state.
void KinoaManager::StoreUnsentPlayerState() {
    if (!_dataService || !_playerData) return;
    DeviceData::JsonDocument entry = DeviceData::JsonDocument::object();
    entry["player_id"] = _playerId;
    entry["state"] = DeviceData::JsonDocument(_playerData->ToJson());
    const auto written = _dataService->WriteData(_unsentPlayerStateKey, entry);
    if (!written) DebugManager::WriteError(std::string(TAG) + "The unsent player state was not stored: " + written.Error);
}

void KinoaManager::ClearUnsentPlayerState() {
    // After a restart the flag is false although an entry may be stored, so the device is read as
    // well. This has to happen before the flag is reset. When nothing is found, the write is
    // skipped.
    const bool stored = _hasUnsentState || ReadUnsentPlayerState(_playerId).has_value();
    _hasUnsentState = false;
    if (!stored || !_dataService) return;
    // Null serves as the empty entry: ReadUnsentPlayerState accepts only objects and returns none
    // for it.
    const auto written = _dataService->WriteData(_unsentPlayerStateKey, DeviceData::JsonDocument(nullptr));
    if (!written) DebugManager::WriteError(std::string(TAG) + "The sent player state was not cleared: " + written.Error);
}

std::optional<json> KinoaManager::ReadUnsentPlayerState(const std::string& playerId) const {
    if (!_dataService || playerId.empty()) return std::nullopt;
    const auto entry = _dataService->ReadData<DeviceData::JsonDocument>(_unsentPlayerStateKey, DeviceData::JsonDocument());
    if (!entry.is_object()) return std::nullopt;
    const auto id = entry.find("player_id");
    const auto state = entry.find("state");
    if (id == entry.end() || !id->is_string() || id->get<std::string>() != playerId) return std::nullopt;
    if (state == entry.end() || !state->is_object()) return std::nullopt;
    return json(*state);
}

// An event is handed to the SDK once and a failure is only logged, unlike the player state, which
// is stored and sent again. Without data the parameters are JSON null; with an empty map they are
// an empty object.
void KinoaManager::PublishEvent(const std::string& eventName, const std::optional<EventParameters>& data) {
    json parameters = nullptr;
    if (data) {
        parameters = json::object();
        for (const auto& [name, value] : *data) parameters[name] = value;
    }
    _sdk->SendCustomEvent(Sdk::CustomEvent(eventName, std::move(parameters)), [eventName](Sdk::Result<Sdk::Done> result) {
        if (!result.Ok) DebugManager::WriteError(std::string(TAG) + "Event \"" + eventName + "\" was not sent: " + result.Error);
    });
}

// Only asks the back end: the stored id, the unsent entry and _playerData are left as they are.
void KinoaManager::DeleteUser() {
    _sdk->DeletePlayer(std::string(), [](Sdk::Result<Sdk::Done> result) {
        if (!result.Ok) DebugManager::WriteError(std::string(TAG) + "The player was not deleted: " + result.Error);
    });
}

}  // namespace QuorvexGames::Ramfold::Services::LiveOps
