/*
 * Shows a popup when the internet checker reports a loss and runs the retry that can close it. A
 * press goes from the view through OnRetryBtnClicked to RetryAsync, which checks the connection,
 * pauses, and then gives up, closes at once in the bootstrap scene, or waits for ResyncAsync
 * before closing. Both coroutines may be suspended while the controller goes away: RetryAsync
 * therefore tests the shared State after its waits before it touches members, and ResyncAsync uses
 * only the pointers it was given. InitializeAsync has to run first, as it makes the subscriptions
 * that start all this.
 */
#include "game/MVC_UI/Popups/NoInternet/NoInternetController.h"

#include <algorithm>
#include <cctype>

#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/Constants.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/Signals/BlockerAppSignal.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

using Engine::Tasks::Task;

namespace {

constexpr int RETRY_PAUSE_SECONDS = 1;

// Works byte by byte through unsigned char, because std::tolower is undefined for negative char
// values.
std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return lower;
}

// Unscaled time, so a changed game time scale does not distort how long the popup was open.
double Now() { return Engine::Loop::FrameLoop::Main().UnscaledTime(); }

// Rethrowing is the way to read what an exception_ptr holds. The pointer must not be null, so
// RetryAsync calls this only after testing resync->error.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

NoInternetController::NoInternetController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
    std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker,
    std::shared_ptr<Services::LiveOps::ILiveOpsService> liveOpsService,
    std::shared_ptr<Services::SceneLoader::ISceneLoader> sceneLoader, std::shared_ptr<Engine::DI::SignalBus> signalBus,
    std::shared_ptr<Services::LevelStars::ILevelService> levelService)
    : BasePopupController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                          std::move(userDataEventListener), Services::Analytics::ContextScreen::No_Internet),
      _internetChecker(std::move(internetChecker)),
      _liveOpsService(std::move(liveOpsService)),
      _sceneLoader(std::move(sceneLoader)),
      _signalBus(std::move(signalBus)),
      _levelService(std::move(levelService)) {
    // The signal bus is not required here: FireBlocker tests it, and without one there is just no
    // spinner.
    if (!_internetChecker || !_liveOpsService || !_sceneLoader || !_levelService) {
        throw std::invalid_argument("NoInternetController needs the internet checker, live ops, scene loader and levels");
    }
}

// A retry still waiting must never come back into a freed controller.
NoInternetController::~NoInternetController() {
    // Cleared before the cancellations, so a retry that one of them resumes at once already finds
    // the controller gone.
    _state->alive = false;
    _lifetime.Cancel();
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
}

Task<void> NoInternetController::InitializeAsync() {
    auto init = BasePopupController::InitializeAsync();
    // The base initialisation has to finish before View() is asked for below.
    co_await std::move(init);
    _internetSubscription =
        _internetChecker->InternetStatus().Subscribe([this](bool isAvailable) { OnInternetStatusChanged(isAvailable); });
    if (NoInternetView* view = View()) _retrySubscription = view->RetryBtnClicked.Subscribe([this] { OnRetryBtnClicked(); });
}

void NoInternetController::Dispose() {
    // Comes first, so that no status report or button press can reach the controller while it is
    // being taken down.
    Unsubscribe();
    // Read before the cancellations, because a retry they resume may end and let RunningMark clear
    // the flag, and the spinner would then stay up.
    const bool wasRunning = _state->retryRunning;
    _state->alive = false;
    _lifetime.Cancel();
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
    // The running retry stops where it is: its spinner must not stay up.
    if (wasRunning) FireBlocker(false);
    BasePopupController::Dispose();
}

void NoInternetController::Unsubscribe() {
    _internetSubscription.Dispose();
    _retrySubscription.Dispose();
}

Task<std::shared_ptr<NoInternetModel>> NoInternetController::CreateModelAsync() {
    co_return std::make_shared<NoInternetModel>();
}

Task<NoInternetView*> NoInternetController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    NoInternetView* view = co_await std::move(load);
    co_return view;
}

void NoInternetController::OnInternetStatusChanged(bool isAvailable) {
    // Only the retry closes the popup.
    if (!isAvailable) Show(std::string(Services::Analytics::ContextScreenName(_contextScreen)));
}

void NoInternetController::Show(const std::string& source) {
    BasePopupController::Show(source);
    // With no view nothing is on screen, so neither the timer nor the impression event is started.
    if (View() == nullptr) return;
    // A lost connection reported while shown keeps the time of the first showing.
    if (!_stopwatch) _stopwatch = Now();
    SendImpressionAnalyticEvent(source);
}

void NoInternetController::Hide() {
    BasePopupController::Hide();
    // Hiding a popup that was never shown, or is already hidden, sends no closing event.
    if (!_stopwatch) return;
    const double elapsed = Now() - *_stopwatch;
    _stopwatch.reset();
    SendPopupClosedAnalyticEvent(elapsed);
}

void NoInternetController::OnRetryBtnClicked() {
    // RetryAsync sets this flag before its first wait, so a press during any of its waits ends
    // here.
    if (_state->retryRunning) {
        DebugManager::WriteLog("[NoInternetController] : a retry is running, the press is ignored.");
        return;
    }
    Engine::Tasks::Forget(RetryAsync());
}

Task<void> NoInternetController::RetryAsync() {
    // The coroutine holds its own share, so the flags stay readable after the controller has been
    // freed.
    const auto state = _state;
    state->retryRunning = true;
    // The destructor clears the flag on every way out, early co_return and exception included;
    // otherwise one failed retry would block all later presses.
    struct RunningMark {
        std::shared_ptr<State> state;
        ~RunningMark() { state->retryRunning = false; }
    } running{state};

    SendClickAnalyticEvent(RETRY_CLICK);
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    FireBlocker(true);

    // A failure is only noted here, not acted on, so the pause below runs for good and bad results
    // alike.
    bool checkFailed = false;
    try {
        auto check = _internetChecker->CheckInternet(0);
        co_await std::move(check);
    } catch (const Engine::Tasks::OperationCanceledException&) {
        // A cancelled check counts as failed but writes no error line.
        checkFailed = true;
    } catch (const std::exception& e) {
        DebugManager::WriteError(std::string("[NoInternetController] : the connectivity check failed: ") + e.what());
        checkFailed = true;
    }
    // Asks the local state, since this itself may be gone after the wait.
    if (!state->alive) co_return;

    _cancellationTokenSource = std::make_unique<Engine::Tasks::CancellationTokenSource>();
    {
        // Keeps the spinner up for RETRY_PAUSE_SECONDS, here one second, after the check has
        // ended, even if game time is stopped.
        auto delay = Engine::Tasks::Delay(CoreUtilities::TimeUtils::ToMilliseconds(RETRY_PAUSE_SECONDS),
                                          _cancellationTokenSource->Token(), Engine::Loop::TimeBase::Unscaled);
        // Cancellation ends the pause early without an exception; the alive test that follows
        // decides whether to go on.
        auto pause = Engine::Tasks::SuppressCancellationThrow(std::move(delay));
        co_await std::move(pause);
    }
    if (!state->alive) co_return;

    // Availability is read after the pause, so a connection that dropped meanwhile also counts as
    // a failed retry. The popup stays open for another press.
    if (checkFailed || !_internetChecker->IsInternetAvailable()) {
        FireBlocker(false);
        SendClickAnalyticEvent(RETRY_FINISHED_CLICK);
        co_return;
    }

    // In the bootstrap scene the popup closes without a re-synchronisation.
    if (_sceneLoader->CurrentActiveSceneName() == CoreUtilities::Constants::SceneNames::BOOTSTRAP) {
        FireBlocker(false);
        _internetChecker->SetRetryInternetAvailability(true);
        Hide();
        SendClickAnalyticEvent(RETRY_FINISHED_CLICK);
        co_return;
    }

    _internetChecker->SetRetryInternetAvailability(true);
    // A re-synchronisation left running by an earlier retry already holds the
    // live-ops start-up: wait for it rather than starting a second one.
    if (!_resync || _resync->done) {
        // A finished record is replaced even if it failed, so an old error is not taken for the
        // result of this retry.
        _resync = std::make_shared<Resync>();
        Engine::Tasks::Forget(ResyncAsync(_liveOpsService, _levelService, _resync));
    }
    const auto resync = _resync;
    // Already true if the re-synchronisation ended without having to wait.
    if (!resync->done) {
        const auto checker = _internetChecker;
        // The condition captures shares of the record and the checker rather than this, so polling
        // it never touches the controller.
        auto ended = Engine::Tasks::WaitUntil([resync, checker] { return resync->done || !checker->IsAvailable(); },
                                              _lifetime.Token());
        auto waited = Engine::Tasks::SuppressCancellationThrow(std::move(ended));
        // True when _lifetime was cancelled. Dispose has then taken the spinner down, so the retry
        // leaves without firing anything.
        const bool disposed = co_await std::move(waited);
        if (disposed || !state->alive) co_return;
    }

    // done is tested before the network: if the work finished and the connection dropped at the
    // same moment, the retry still counts as finished.
    if (!resync->done) {
        // The network went again: the popup is back on screen and the next retry picks this up.
        DebugManager::WriteLog("[NoInternetController] : the connection was lost while the back end was brought up to date.");
        FireBlocker(false);
        SendClickAnalyticEvent(RETRY_FINISHED_CLICK);
        co_return;
    }
    // The popup stays open; since this record is done, the next retry starts a new one.
    if (resync->error) {
        DebugManager::WriteError("[NoInternetController] : bringing the back end up to date failed: " +
                                 Describe(resync->error));
        FireBlocker(false);
        SendClickAnalyticEvent(RETRY_FINISHED_CLICK);
        co_return;
    }
    Hide();
    FireBlocker(false);
    SendClickAnalyticEvent(RETRY_FINISHED_CLICK);
}

// Static, with its arguments held by value in the coroutine frame, so it can run to its end after
// the controller is destroyed.
Task<void> NoInternetController::ResyncAsync(std::shared_ptr<Services::LiveOps::ILiveOpsService> liveOps,
                                             std::shared_ptr<Services::LevelStars::ILevelService> levels,
                                             std::shared_ptr<Resync> resync) {
    try {
        // Start-up is needed only while there is no player; otherwise the work begins with the
        // configuration refresh.
        if (liveOps->GetPlayer() == nullptr) {
            auto start = liveOps->InitializeAsync();
            co_await std::move(start);
        }
        auto refresh = levels->RefreshFullConfigurations();
        co_await std::move(refresh);
        // A start-up that ended without a player leaves nothing to send.
        if (liveOps->GetPlayer() != nullptr) liveOps->WritePlayerDataToBackend();
    } catch (...) {
        // Nobody awaits this task, so the exception is stored for the retry that waits on the
        // record.
        resync->error = std::current_exception();
    }
    // Set last, on success and failure alike: a waiting retry reads error as soon as it sees done.
    resync->done = true;
}

void NoInternetController::FireBlocker(bool isBlocked) {
    if (_signalBus) _signalBus->Fire(Signals::BlockerAppSignal(isBlocked, Signals::UIBlockerState::Spinner));
}

// Until the game's analytics is initialised, which may not have happened while offline, the event
// goes straight to the SDK with lower-case names. The click and closing events choose their route
// in the same way.
void NoInternetController::SendImpressionAnalyticEvent(const std::string& source) {
    const auto shown = Services::Analytics::ContextScreenName(_contextScreen);
    if (_analytics->IsInited()) {
        _analytics->Impression(shown, source, true);
        return;
    }
    Engine::Sdk::Analytics::LogEvent("impression", {{"shown_object", ToLower(shown)}, {"source", ToLower(source)}});
}

void NoInternetController::SendClickAnalyticEvent(std::string_view clickedObject) {
    const auto context = Services::Analytics::ContextScreenName(_contextScreen);
    if (_analytics->IsInited()) {
        _analytics->Click(clickedObject, context, true);
        return;
    }
    Engine::Sdk::Analytics::LogEvent("click", {{"clicked_object", ToLower(clickedObject)}, {"source", ToLower(context)}});
}

void NoInternetController::SendPopupClosedAnalyticEvent(double elapsedTotalSeconds) {
    if (_analytics->IsInited()) {
        _analytics->InternetPopupClosed(elapsedTotalSeconds);
        return;
    }
    Engine::Sdk::Analytics::LogEvent("no_connection_closed", {{"duration_seconds", elapsedTotalSeconds}});
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
