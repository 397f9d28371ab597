/*
 * Runs a live-ops service inside the process, with a local back end behind calls that behave like
 * network requests. Each asynchronous operation wraps its back-end work in a Pending and passes it
 * to Dispatch, which moves it to the main thread. Attempt then waits for the network and the
 * configured latency, and Finish decides whether the call fails or its work runs, after which the
 * caller's callback gets the result. Tests and tools shape this path with the offline, latency and
 * failure settings, which are read as a call moves along and not when it is made. Scheduled steps
 * hold the shared State only weakly, so destroying the SDK object silently ends the calls still in
 * flight.
 */
#include "engine/Sdk/LiveOps/EmbeddedLiveOpsSdk.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"

namespace Engine::Sdk::LiveOps {
using nlohmann::json;

namespace {
constexpr const char* TAG = "[LiveOps] ";
constexpr const char* NOT_INITIALIZED = "the SDK is not initialised";
constexpr const char* NO_ACTIVE_PLAYER = "no active player";
constexpr const char* OFFLINE = "the network is unavailable";

// The names that RequireOperation accepts. A new operation has to be added here too, or setting a
// latency or failure for it, or asking for its call times, throws.
constexpr std::array<const char*, 8> OPERATIONS = {
    Operation::INITIALIZE,           Operation::GET_RELATED_ACCOUNTS,     Operation::CREATE_PLAYER,
    Operation::GET_PLAYER_STATE,     Operation::SEND_START_SESSION_EVENT, Operation::SEND_CUSTOM_EVENT,
    Operation::DOWNLOAD_CONFIGURATIONS, Operation::DELETE_PLAYER};

void RequireOperation(const std::string& operation) {
    // Compares text and not pointers, because the left side is a std::string.
    if (std::none_of(OPERATIONS.begin(), OPERATIONS.end(), [&](const char* o) { return operation == o; })) {
        throw std::invalid_argument("unknown live-ops operation: " + operation);
    }
}

std::int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

// Must be owned by a shared_ptr: weak_from_this() on any other instance gives an empty pointer,
// and every scheduled step would then do nothing.
struct EmbeddedLiveOpsSdk::State : std::enable_shared_from_this<State> {
    struct Failure {
        // Above zero is the number of calls still to fail; zero means the entry is used up and has
        // no effect.
        int Remaining = 0;  // < 0: always
        std::string Error;
    };
    // One call on its way to the back end. The same object is handed from frame to frame, so it
    // remembers what earlier attempts found.
    struct Pending {
        std::string Operation;
        bool NeedsInit = true;
        std::function<void(const std::optional<std::string>& failure)> Complete;
        // Unscaled time at which the call first found the network down with a timeout in force;
        // negative until then.
        double OfflineSince = -1.0;
        // Makes CallTimes record the call once, although Attempt runs again on every offline
        // frame.
        bool Arrived = false;
    };

    LiveOpsBackend Backend;
    // An empty function counts as online.
    std::function<bool()> IsOnline;
    OfflineBehaviour Offline;
    double LatencyMs;
    std::map<std::string, double> ExtraLatencyMs;
    std::map<std::string, Failure> Failures;
    std::map<std::string, std::vector<double>> CallTimes;
    // Atomic, so the level can be changed while another thread reads it.
    std::atomic<LogLevel> Level{LogLevel::Info};
    bool Initialized = false;
    bool MessagingInitialized = false;
    InitSettings Settings;
    std::string PlayerId;
    CommandHandler OnCommand;
    InAppMessageHandler OnInAppMessage;

    State(std::filesystem::path folder, BackendSettings settings, std::function<bool()> isOnline)
        : Backend(std::move(folder), settings),
          IsOnline(std::move(isOnline)),
          Offline(settings.Offline),
          LatencyMs(settings.LatencyMilliseconds) {}

    void LogFailure(const std::string& operation, const std::string& error) const {
        if (Level.load() <= LogLevel::Error) Log::Error(std::string(TAG) + operation + " failed: " + error);
    }

    void Dispatch(std::shared_ptr<Pending> pending) {
        auto& loop = Loop::FrameLoop::Main();
        std::weak_ptr<State> weak = weak_from_this();
        // Everything from Attempt onwards uses the loop's timers and the plain maps of this State,
        // so a call from another thread is posted to the main loop first.
        if (!loop.IsMainThread()) {
            loop.Post([weak, pending] {
                if (auto self = weak.lock()) self->Attempt(pending);
            });
            return;
        }
        Attempt(std::move(pending));
    }

    void Attempt(const std::shared_ptr<Pending>& pending) {
        auto& loop = Loop::FrameLoop::Main();
        std::weak_ptr<State> weak = weak_from_this();
        if (!pending->Arrived) {
            pending->Arrived = true;
            // The time of arrival, before any offline wait or latency, and recorded even if the
            // call fails later.
            CallTimes[pending->Operation].push_back(loop.UnscaledTime());
        }
        // The network is checked only until it is first found up. After that the call is on its
        // latency timer, and losing the connection no longer affects it.
        if (IsOnline && !IsOnline()) {
            if (Offline == OfflineBehaviour::FailAfterTimeout) {
                const double now = loop.UnscaledTime();
                if (pending->OfflineSince < 0.0) pending->OfflineSince = now;
                const auto& network = Settings.Network;
                // The wait covers all attempts a real client would make: a timeout of 10 s with 3
                // attempts gives 30 s. MaxAttempts of 0 or less counts as 1. Settings holds what
                // the last successful Initialize stored, and defaults before that.
                const double limit = network.RequestTimeoutSeconds * std::max(1, network.Retry.MaxAttempts);
                // Tested once per frame, so the call fails on the first frame at or past the
                // limit.
                if (now - pending->OfflineSince >= limit) {
                    Finish(pending, std::string(OFFLINE));
                    return;
                }
            }
            // Tries again next frame. Under any behaviour other than FailAfterTimeout this goes on
            // until the network is back.
            loop.ScheduleNextFrame([weak, pending] {
                if (auto self = weak.lock()) self->Attempt(pending);
            });
            return;
        }
        const auto extra = ExtraLatencyMs.find(pending->Operation);
        // The extra latency adds to the general one: 200 ms plus 1500 ms for this operation gives
        // 1.7 s. Unscaled time keeps a paused or slowed game from delaying the answer.
        const double ms = LatencyMs + (extra == ExtraLatencyMs.end() ? 0.0 : extra->second);
        loop.ScheduleAfter(ms / 1000.0, Loop::TimeBase::Unscaled, [weak, pending] {
            if (auto self = weak.lock()) self->Finish(pending, std::nullopt);
        });
    }

    // Picks the failure in a fixed order: the one passed in, then one set by FailNext or
    // FailAlways, then the missing initialisation. A call that timed out offline therefore does
    // not use up a FailNext count.
    void Finish(const std::shared_ptr<Pending>& pending, std::optional<std::string> failure) {
        if (!failure) {
            if (auto it = Failures.find(pending->Operation); it != Failures.end() && it->second.Remaining != 0) {
                failure = it->second.Error;
                // With FailNext(op, 2) the count goes 2, 1, 0 and the third call gets through. A
                // negative count is left as it is and so never runs out.
                if (it->second.Remaining > 0) --it->second.Remaining;
            }
        }
        // Checked when the call ends and not when it is made, so a call sent before Initialize has
        // answered still passes if the start completes first.
        if (!failure && pending->NeedsInit && !Initialized) failure = NOT_INITIALIZED;
        if (failure) LogFailure(pending->Operation, *failure);
        pending->Complete(failure);
    }

    // Queues `work`, which runs on the back end when the call arrives there.
    template <typename T>
    void Call(const char* operation, Callback<T> done, std::function<Result<T>()> work, bool needsInit = true) {
        // On the heap and shared, because the call outlives this function and each scheduled step
        // needs the same object.
        auto pending = std::make_shared<Pending>();
        pending->Operation = operation;
        pending->NeedsInit = needsInit;
        std::weak_ptr<State> weak = weak_from_this();
        // The local strong reference keeps State alive while work and done run. That is why work
        // may capture a raw State pointer, and why done may release the SDK object. A strong
        // reference in this capture would instead keep State alive for as long as the call is
        // queued.
        pending->Complete = [weak, operation, done = std::move(done),
                             work = std::move(work)](const std::optional<std::string>& failure) {
            auto self = weak.lock();
            if (!self) return;
            // The "not run" text never reaches done: without a failure, either work() or the catch
            // block replaces it.
            Result<T> result = failure ? Result<T>::Failure(*failure) : Result<T>::Failure("not run");
            if (!failure) {
                // A failure inside the back end is an answer, never an exception out of the frame.
                try {
                    result = work();
                } catch (const std::exception& e) {
                    result = Result<T>::Failure(std::string("the back end failed: ") + e.what());
                }
            }
            // Finish has already logged the failures it chose, so only those that come from work
            // are logged here.
            if (!failure && !result.Ok) self->LogFailure(operation, result.Error);
            if (done) done(std::move(result));
        };
        Dispatch(std::move(pending));
    }

    Result<Done> Record(const std::string& playerId, json event) {
        // Both fields are set here, over any of the same name in the event, so each stored record
        // carries the player and the time it reached the back end.
        event["player_id"] = playerId;
        event["received_at"] = UnixMilliseconds();
        std::string error;
        if (!Backend.RecordEvent(event, error)) return Result<Done>::Failure("cannot store the event: " + error);
        return Result<Done>::Success({});
    }

    Result<Done> StoreState(const std::string& playerId, const json& state) {
        // Checked here so that a state is never stored under an empty player id.
        if (playerId.empty()) return Result<Done>::Failure(NO_ACTIVE_PLAYER);
        std::string error;
        if (!Backend.StorePlayerState(playerId, state, error)) {
            return Result<Done>::Failure("cannot store the player state: " + error);
        }
        return Result<Done>::Success({});
    }

    // A null state pointer means the event comes without a state. The state and the player id are
    // copied now, as the caller's JSON may be gone and the active player may have changed by the
    // time the work runs.
    void SendCustom(const CustomEvent& event, const json* state, Callback<Done> done) {
        Call<Done>(Operation::SEND_CUSTOM_EVENT, std::move(done),
                   [this, event, state = state ? std::optional<json>(*state) : std::nullopt, player = PlayerId] {
                       // Both checks on the event come before the state is stored, so a malformed
                       // event changes nothing.
                       if (event.Name.empty()) return Result<Done>::Failure("an event needs a name");
                       if (!event.Parameters.is_null() && !event.Parameters.is_object()) {
                           return Result<Done>::Failure("the parameters of \"" + event.Name + "\" are not an object");
                       }
                       // The state goes first: if storing it fails, no event is recorded. If
                       // recording fails afterwards, the new state stays. A JSON null passed as
                       // the state still counts as one here.
                       if (state) {
                           auto stored = StoreState(player, *state);
                           if (!stored.Ok) return stored;
                       }
                       // Missing parameters are stored as an empty object, so "parameters" is an
                       // object in every record.
                       return Record(player, {{"type", "custom"},
                                              {"name", event.Name},
                                              {"parameters", event.Parameters.is_null() ? json::object() : event.Parameters},
                                              {"with_state", state.has_value()}});
                   });
    }

    // Shared by commands and in-app messages; the member pointer says which handler to use. The
    // handler is looked up on the next frame and not now, so one set in between still receives the
    // message.
    template <typename Message, typename Handler>
    void Deliver(Message message, Handler State::*handler, const char* what) {
        std::weak_ptr<State> weak = weak_from_this();
        Loop::FrameLoop::Main().ScheduleNextFrame([weak, message = std::move(message), handler, what] {
            auto self = weak.lock();
            if (!self) return;
            // Needs both InitializeMessaging and a handler; otherwise the message is lost, not
            // kept for later.
            if (!self->MessagingInitialized || !(self.get()->*handler)) {
                Log::Error(std::string(TAG) + what + " dropped: messaging is not set up");
                return;
            }
            (self.get()->*handler)(message);
        });
    }
};

EmbeddedLiveOpsSdk::EmbeddedLiveOpsSdk(const std::filesystem::path& persistentDataFolder, BackendSettings settings,
                                       std::function<bool()> isOnline)
    : _state(std::make_shared<State>(persistentDataFolder / LiveOpsBackend::FOLDER_NAME, std::move(settings),
                                     std::move(isOnline))) {}

std::shared_ptr<EmbeddedLiveOpsSdk> EmbeddedLiveOpsSdk::FromContent(const std::filesystem::path& persistentDataFolder,
                                                                    std::function<bool()> isOnline) {
    return std::make_shared<EmbeddedLiveOpsSdk>(persistentDataFolder, LoadBackendSettings(ContentDir()),
                                                std::move(isOnline));
}

// Releases the SDK's reference to State. Steps still scheduled then fail to lock it and return, so
// the callbacks of those calls never run.
EmbeddedLiveOpsSdk::~EmbeddedLiveOpsSdk() = default;

void EmbeddedLiveOpsSdk::SetLogLevel(LogLevel level) { _state->Level.store(level); }

void EmbeddedLiveOpsSdk::Initialize(const InitSettings& settings, Callback<Done> done) {
    auto* state = _state.get();
    state->Call<Done>(
        Operation::INITIALIZE, std::move(done),
        [state, settings] {
            // A back end that cannot store anything fails the start at once; retrying cannot help.
            if (!state->Backend.IsOpen()) {
                // A refused repeat of Initialize also undoes an earlier success, and later calls
                // fail as not initialised. A failure chosen in Finish never gets here and leaves
                // the flag as it was.
                state->Initialized = false;
                return Result<Done>::Failure(state->Backend.OpenError());
            }
            if (!state->Backend.AcceptsCredentials(settings.Secrets)) {
                state->Initialized = false;
                // Never echo the credentials themselves.
                return Result<Done>::Failure("the game identifier or token is not accepted");
            }
            // Stored only once the credentials are accepted, so a refused attempt keeps the
            // previous settings and their timeouts.
            state->Settings = settings;
            state->Initialized = true;
            return Result<Done>::Success({});
        },
        false);
}

bool EmbeddedLiveOpsSdk::IsInitialized() const { return _state->Initialized; }

// Takes effect at once, without going through Call, and does not depend on Initialize having
// succeeded.
void EmbeddedLiveOpsSdk::InitializeMessaging(const SecurityConfiguration& /*security*/) {
    _state->MessagingInitialized = true;
}

void EmbeddedLiveOpsSdk::SetMessageHandlers(CommandHandler onCommand, InAppMessageHandler onInAppMessage) {
    _state->OnCommand = std::move(onCommand);
    _state->OnInAppMessage = std::move(onInAppMessage);
}

void EmbeddedLiveOpsSdk::GetRelatedAccounts(const PlayerIds& ids, Callback<std::vector<Account>> done) {
    auto* state = _state.get();
    state->Call<std::vector<Account>>(Operation::GET_RELATED_ACCOUNTS, std::move(done), [state, ids] {
        std::string error;
        auto accounts = state->Backend.FindRelatedAccounts(ids, error);
        // An unreadable list is a failure, never "no account": that would create a second player.
        if (!accounts) return Result<std::vector<Account>>::Failure("cannot read the accounts: " + error);
        return Result<std::vector<Account>>::Success(std::move(*accounts));
    });
}

void EmbeddedLiveOpsSdk::CreatePlayer(const PlayerIds& ids, bool isTester, Callback<std::string> done) {
    auto* state = _state.get();
    // Only returns the new id. It does not become the active player until the caller passes it to
    // SetPlayerId.
    state->Call<std::string>(Operation::CREATE_PLAYER, std::move(done), [state, ids, isTester] {
        std::string error;
        auto id = state->Backend.CreatePlayer(ids, isTester, error);
        // Success always carries an id; anything else is a failure.
        if (!id) return Result<std::string>::Failure("cannot store the new player: " + error);
        return Result<std::string>::Success(std::move(*id));
    });
}

void EmbeddedLiveOpsSdk::SetPlayerId(const std::string& playerId) { _state->PlayerId = playerId; }

std::string EmbeddedLiveOpsSdk::PlayerId() const { return _state->PlayerId; }

void EmbeddedLiveOpsSdk::GetPlayerState(Callback<json> done) {
    auto* state = _state.get();
    // The player id is fixed when the call is made, so a later SetPlayerId does not redirect a
    // request already under way.
    state->Call<json>(Operation::GET_PLAYER_STATE, std::move(done), [state, player = state->PlayerId] {
        if (player.empty()) return Result<json>::Failure(NO_ACTIVE_PLAYER);
        std::string error;
        auto stored = state->Backend.PlayerState(player, error);
        if (!stored) return Result<json>::Failure("cannot read the player state: " + error);
        return Result<json>::Success(std::move(*stored));
    });
}

void EmbeddedLiveOpsSdk::SendStartSessionEvent(const StartSessionEvent& event, const json& playerState,
                                               Callback<json> done) {
    auto* state = _state.get();
    state->Call<json>(Operation::SEND_START_SESSION_EVENT, std::move(done),
                      [state, event, playerState, player = state->PlayerId] {
                          // Rejects an unknown player before anything is written, so neither a
                          // state nor an event is stored for one.
                          if (player.empty() || !state->Backend.HasPlayer(player)) {
                              return Result<json>::Failure(player.empty() ? NO_ACTIVE_PLAYER : "unknown player " + player);
                          }
                          // A JSON null means the caller has no state to send, and the stored one
                          // is left as it is.
                          if (!playerState.is_null()) {
                              auto stored = state->StoreState(player, playerState);
                              if (!stored.Ok) return Result<json>::Failure(stored.Error);
                          }
                          auto recorded = state->Record(player, {{"type", "start_session"}, {"event_id", event.Id}});
                          if (!recorded.Ok) return Result<json>::Failure(recorded.Error);
                          std::string error;
                          // Read back after the store, so the answer is what the back end now
                          // holds and not an echo of the argument.
                          auto opened = state->Backend.PlayerState(player, error);
                          if (!opened) return Result<json>::Failure("cannot read the player state: " + error);
                          return Result<json>::Success(std::move(*opened));
                      });
}

void EmbeddedLiveOpsSdk::SendCustomEvent(const CustomEvent& event, Callback<Done> done) {
    _state->SendCustom(event, nullptr, std::move(done));
}

void EmbeddedLiveOpsSdk::SendCustomEvent(const CustomEvent& event, const json& playerState, Callback<Done> done) {
    _state->SendCustom(event, &playerState, std::move(done));
}

void EmbeddedLiveOpsSdk::DownloadConfigurations(const std::vector<DownloadRequest>& requests,
                                                Callback<std::vector<ConfigurationSetting>> done) {
    auto* state = _state.get();
    state->Call<std::vector<ConfigurationSetting>>(Operation::DOWNLOAD_CONFIGURATIONS, std::move(done),
                                                   [state, requests] {
                                                       // The work itself reports no error. The call fails
                                                       // only through Finish or through an exception caught
                                                       // in Call.
                                                       return Result<std::vector<ConfigurationSetting>>::Success(
                                                           state->Backend.Download(requests));
                                                   });
}

void EmbeddedLiveOpsSdk::DeletePlayer(const std::string& playerId, Callback<Done> done) {
    auto* state = _state.get();
    // An empty id means the active player, resolved now and not when the work runs, so switching
    // players during the latency cannot delete the wrong one.
    const std::string target = playerId.empty() ? state->PlayerId : playerId;
    state->Call<Done>(Operation::DELETE_PLAYER, std::move(done), [state, target] {
        if (target.empty()) return Result<Done>::Failure(NO_ACTIVE_PLAYER);
        std::string error;
        if (!state->Backend.DeletePlayer(target, error)) return Result<Done>::Failure("cannot delete the player: " + error);
        // Cleared only if the deleted player is still active: if the game switched from A to B
        // while A was being deleted, B stays active.
        if (state->PlayerId == target) state->PlayerId.clear();
        return Result<Done>::Success({});
    });
}

// Calls already waiting offline use the new function on their next frame.
void EmbeddedLiveOpsSdk::SetIsOnline(std::function<bool()> isOnline) { _state->IsOnline = std::move(isOnline); }

// Applies to waiting calls too. One that has waited only under another behaviour starts its
// timeout at its next attempt, not from when it first found the network down.
void EmbeddedLiveOpsSdk::SetOfflineBehaviour(OfflineBehaviour behaviour) { _state->Offline = behaviour; }

// Negative values become 0. Calls whose latency timer is already running keep their old delay.
void EmbeddedLiveOpsSdk::SetLatency(double milliseconds) { _state->LatencyMs = std::max(0.0, milliseconds); }

void EmbeddedLiveOpsSdk::SetExtraLatency(const std::string& operation, double milliseconds) {
    RequireOperation(operation);
    _state->ExtraLatencyMs[operation] = std::max(0.0, milliseconds);
}

void EmbeddedLiveOpsSdk::FailNext(const std::string& operation, int times, std::string error) {
    RequireOperation(operation);
    // Replaces any earlier entry for the operation, FailAlways included. The clamp matters because
    // a negative count means "always": -2 becomes 0, which fails nothing.
    _state->Failures[operation] = State::Failure{std::max(0, times), std::move(error)};
}

void EmbeddedLiveOpsSdk::FailAlways(const std::string& operation, std::string error) {
    RequireOperation(operation);
    _state->Failures[operation] = State::Failure{-1, std::move(error)};
}

void EmbeddedLiveOpsSdk::ClearFailures() { _state->Failures.clear(); }

void EmbeddedLiveOpsSdk::DeliverCommand(Command command) {
    _state->Deliver(std::move(command), &State::OnCommand, "command");
}

void EmbeddedLiveOpsSdk::DeliverInAppMessage(InAppMessage message) {
    _state->Deliver(std::move(message), &State::OnInAppMessage, "in-app message");
}

// Returns a copy of the arrival times in unscaled seconds, oldest first. A known operation that
// was never called gives an empty list, an unknown name throws.
std::vector<double> EmbeddedLiveOpsSdk::CallTimes(const std::string& operation) const {
    RequireOperation(operation);
    const auto it = _state->CallTimes.find(operation);
    return it == _state->CallTimes.end() ? std::vector<double>{} : it->second;
}

// The reference points into State, so it must not be used after the SDK object is gone. Work done
// through it skips the latency, offline and failure handling.
LiveOpsBackend& EmbeddedLiveOpsSdk::Backend() { return _state->Backend; }

InitSettings EmbeddedLiveOpsSdk::Settings() const { return _state->Settings; }

}  // namespace Engine::Sdk::LiveOps
