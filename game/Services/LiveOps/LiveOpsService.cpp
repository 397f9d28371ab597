/*
 * Runs the start-up of the live-ops client and passes the game's other calls on to it.
 * InitializeAsync moves to the main thread, ends an earlier run, starts the client and then
 * repeats the login until a player state arrives or the run is cancelled. Each run has its own
 * cancellation token, while _initRunning and _initGeneration decide which run may go on.
 */
#include "game/Services/LiveOps/LiveOpsService.h"

#include <nlohmann/json.hpp>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Threading.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/LiveOps/LiveOpsSteps.h"
#include "game/Services/LiveOps/RetryBackoff.h"

namespace QuorvexGames::Ramfold::Services::LiveOps {

void ILiveOpsService::PublishEvent(const std::string& eventName) { PublishEvent(eventName, std::nullopt); }

using Engine::Tasks::CancellationToken;
using Engine::Tasks::CancellationTokenSource;
using Engine::Tasks::Task;

LiveOpsService::LiveOpsService(std::shared_ptr<DeviceData::IDataService> dataService,
                               std::shared_ptr<InternetChecker::IInternetChecker> internetChecker,
                               std::shared_ptr<Engine::Sdk::LiveOps::ILiveOpsSdk> sdk,
                               Engine::Sdk::LiveOps::GameSecrets secrets, ProductionCheck isProduction)
    : _kinoa(std::make_shared<KinoaManager>(std::move(sdk), std::move(secrets))),
      _dataService(std::move(dataService)),
      _internetChecker(std::move(internetChecker)),
      _cancellationTokenSource(std::make_unique<CancellationTokenSource>()),
      _isProduction(std::move(isProduction)) {}

LiveOpsService::~LiveOpsService() { Dispose(); }

// The destructor comes here again after an explicit call, and _disposed makes that a no-op. The
// flag is set before the cancel, so a run woken by the cancel already sees it.
void LiveOpsService::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cancellationTokenSource->Cancel();
    // Nothing else owns the client: without this its waits would outlive the service.
    _kinoa->Dispose();
}

Task<void> LiveOpsService::InitializeAsync() {
    // The loading sequence starts this on a worker; the state below is the main thread's.
    if (!Engine::Loop::FrameLoop::Main().IsMainThread()) co_await Engine::Tasks::SwitchToMainThread();
    auto self = shared_from_this();
    if (_disposed) co_return;

    // One run at a time: a new run ends the earlier one and waits for it to finish,
    // so two login loops never create two players.
    const auto generation = ++_initGeneration;
    _cancellationTokenSource->Cancel();
    _cancellationTokenSource = std::make_unique<CancellationTokenSource>();
    const auto token = _cancellationTokenSource->Token();
    if (_initRunning) {
        // The service's token stops only the waits made here; the client has its own source for
        // its start-up and login waits.
        _kinoa->CancelRun();
        auto earlierRunEnded = Engine::Tasks::WaitUntil([this] { return !_initRunning; }, token);
        bool replaced = false;
        try {
            co_await earlierRunEnded;
        } catch (const Engine::Tasks::OperationCanceledException&) {
            replaced = true;  // a newer run took over
        }
        // With runs 1, 2 and 3, run 2 is waiting for run 1 when run 3 raises _initGeneration to 3
        // and cancels run 2's token, so run 2 steps aside. The number also catches a run 3 that
        // starts after run 1 ended but before run 2 resumed.
        if (replaced || generation != _initGeneration) {
            auto newer = WaitForNewerRun();
            co_await std::move(newer);
            co_return;
        }
    }
    // No co_await stands between the generation check and this line, so on the main thread no
    // other run can slip in.
    _initRunning = true;
    {
        // A destructor clears the flag, so a client start that throws also frees the way for the
        // next run.
        struct RunningMark {
            bool& running;
            ~RunningMark() { running = false; }
        } runningMark{_initRunning};

        double watch = LiveOpsSteps::Now();
        const bool isTester = _isProduction ? !_isProduction() : false;

        LiveOpsSteps::SendStart(LiveOpsSteps::SERVICE_STEP_START, "kinoa_initialize");
        // Cancelled only by a newer run or disposal; the login loop below sees it.
        auto clientStart = _kinoa->InitializeAsync(_dataService, _internetChecker, isTester);
        try {
            co_await clientStart;
        } catch (const Engine::Tasks::OperationCanceledException&) {
        }
        double seconds = LiveOpsSteps::Now() - watch;
        DebugManager::WriteLog("Live ops - kinoa.InitializeAsync duration: " + LiveOpsSteps::FormatSeconds(seconds));
        LiveOpsSteps::SendComplete(LiveOpsSteps::SERVICE_STEP_COMPLETE, "kinoa_initialize", seconds);

        auto login = LoginLoop(token);
        co_await std::move(login);
    }  // the run has ended: a newer run waiting for it may begin
    if (token.IsCancellationRequested()) {
        auto newer = WaitForNewerRun();
        co_await std::move(newer);
    }
}

Task<void> LiveOpsService::WaitForNewerRun() {
    auto self = shared_from_this();
    auto wait = Engine::Tasks::WaitUntil([this] { return _disposed || _kinoa->GetPlayer() != nullptr; });
    co_await std::move(wait);
}

Task<void> LiveOpsService::LoginLoop(CancellationToken token) {
    double watch = LiveOpsSteps::Now();
    LiveOpsSteps::SendStart(LiveOpsSteps::SERVICE_STEP_START, "kinoa_login_user");
    // Lives in this coroutine's frame because LoginUsingId takes it by reference and is awaited
    // across suspensions.
    const FakeData ids;
    std::shared_ptr<PlayerData> state;
    RetryBackoff backoff;
    while (!state && !token.IsCancellationRequested()) {
        auto attempt = _kinoa->LoginUsingId(ids);
        try {
            state = co_await attempt;
        } catch (const Engine::Tasks::OperationCanceledException&) {
            state = nullptr;
        }
        if (state) {
            const double seconds = LiveOpsSteps::Now() - watch;
            DebugManager::WriteLog("Live ops - kinoa.LoginUsingId duration: " + LiveOpsSteps::FormatSeconds(seconds));
            LiveOpsSteps::SendComplete(LiveOpsSteps::SERVICE_STEP_COMPLETE, "kinoa_login_user", seconds);
        }
        // The client can be cancelled apart from this token; a further attempt would then belong
        // to a run that has ended.
        if (!state && _kinoa->IsRunCanceled()) break;
        if (!state) {
            // A login that failed (a player creation without id) is tried again, but not every frame.
            auto wait = backoff.Wait(token);
            if (!co_await std::move(wait)) break;
        }
        // Restarts the clock after the pause, so the reported duration is that of the last
        // attempt: a try failing after 5 s and a second one taking 2 s report 2.
        watch = LiveOpsSteps::Now();
    }
}

// The player state is dropped here and read through GetPlayer; a null result raises no error. The
// ids are held by reference, so they must outlive the task.
Task<void> LiveOpsService::Login(const IPlayerIds& ids) {
    auto self = shared_from_this();
    auto attempt = _kinoa->LoginUsingId(ids);
    co_await attempt;
}

Task<void> LiveOpsService::RefreshConfigurations() { return _kinoa->RefreshConfigurations(); }

Task<void> LiveOpsService::RefreshBattlefieldConfigurations() { return _kinoa->RefreshBattlefieldConfigurations(); }

ConfigurationRecord LiveOpsService::GetConfiguration(std::type_index recordClass, int level) const {
    return _kinoa->GetConfiguration(recordClass, level);
}

// A key with no registered class gives null without asking the client.
ConfigurationRecord LiveOpsService::GetConfiguration(std::string_view key, int level) const {
    const auto recordClass = KinoaManager::RecordClassOf(key);
    return recordClass ? _kinoa->GetConfiguration(*recordClass, level) : nullptr;
}

ConfigurationRecordList LiveOpsService::GetConfigurationCollection(std::type_index recordClass) const {
    return _kinoa->GetConfigurationCollection(recordClass);
}

ConfigurationRecordList LiveOpsService::GetConfigurationCollection(std::string_view key) const {
    const auto recordClass = KinoaManager::RecordClassOf(key);
    return recordClass ? _kinoa->GetConfigurationCollection(*recordClass) : nullptr;
}

}  // namespace QuorvexGames::Ramfold::Services::LiveOps
