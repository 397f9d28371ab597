/*
 * Decides whether the network is usable by pinging three addresses side by side, where one reply
 * is enough. InitializeAsync runs a first check, starts the periodic ones and then waits for
 * IsAvailable. A failed check is repeated after a delay until the retry budget is spent, and only
 * then do the status and the user's latch drop. The checks set _isInternetAvailable, while
 * SetRetryInternetAvailability sets the latch again. Coroutines keep their own copy of _disposed
 * and read it after a wait before they touch members.
 */
#include "game/Services/InternetChecker/InternetChecker.h"

#include <array>
#include <utility>

#include "engine/Loop/FrameLoop.h"
#include "engine/Net/NetworkSettings.h"
#include "engine/Net/Ping.h"
#include "engine/Reactive/Interval.h"
#include "engine/Tasks/Threading.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::InternetChecker {

using Engine::Tasks::CancellationToken;
using Engine::Tasks::CancellationTokenSource;
using Engine::Tasks::OperationCanceledException;
using Engine::Tasks::Task;

// No temporaries inside co_await expressions: GCC 12 destroys some of them twice.

namespace {

Engine::Net::NetworkSettings LoadTargets() { return Engine::Net::NetworkSettings::Load(); }

// The network is real time: a paused game (time scale 0) keeps checking.
double Now() { return Engine::Loop::FrameLoop::Main().UnscaledTime(); }

}  // namespace

InternetChecker::InternetChecker() : InternetChecker(LoadTargets()) {}

InternetChecker::InternetChecker(const Engine::Net::NetworkSettings& settings)
    : InternetChecker(settings.pingTargets.at(0), settings.pingTargets.at(1), settings.pingTargets.at(2)) {}

InternetChecker::InternetChecker(std::string ping1Address, std::string ping2Address, std::string ping3Address)
    : _ping1Address(std::move(ping1Address)),
      _ping2Address(std::move(ping2Address)),
      _ping3Address(std::move(ping3Address)),
      _cancellationTokenSource(std::make_unique<CancellationTokenSource>()),
      _compositeDisposable(std::make_unique<Engine::Reactive::CompositeDisposable>()) {}

InternetChecker::~InternetChecker() { Dispose(); }

Task<void> InternetChecker::InitializeAsync() {
    // Starts out as available, so a first check that succeeds is no change and raises no event.
    _isInternetAvailable = true;
    _isRetryAvailableClicked = true;
    // The old source is dropped, not cancelled: a running poll keeps its token.
    _cancellationTokenSource = std::make_unique<CancellationTokenSource>();
    if (_compositeDisposable) _compositeDisposable->Dispose();
    _compositeDisposable = std::make_unique<Engine::Reactive::CompositeDisposable>();

    const auto disposed = _disposed;
    auto firstCheck = CheckInternet(_maxRetries);
    co_await std::move(firstCheck);
    if (*disposed) co_return;
    StartPeriodicCheck();
    // The disposed flag is read first, so a gone checker is never touched.
    auto usable = Engine::Tasks::WaitUntil([this, disposed] { return *disposed || IsAvailable(); });
    co_await std::move(usable);
}

Task<void> InternetChecker::CheckInternet(int retryAmount) {
    if (_isCheckingConnection) co_return;
    // Ends a retry delay still waiting on the previous check's token. The new source is needed
    // because a cancelled token would stop this check at its first frame.
    _cancellationTokenSource->Cancel();
    _cancellationTokenSource = std::make_unique<CancellationTokenSource>();
    _isCheckingConnection = true;
    const CancellationToken token = _cancellationTokenSource->Token();
    const auto disposed = _disposed;

    Engine::Net::Ping ping1(_ping1Address);
    Engine::Net::Ping ping2(_ping2Address);
    Engine::Net::Ping ping3(_ping3Address);
    const std::array<const Engine::Net::Ping*, 3> pings{&ping1, &ping2, &ping3};
    // A reply under 1 ms reads 0 ms: a fast network, not an absent one.
    const auto answered = [&pings] {
        for (const auto* ping : pings) {
            if (ping->Time() >= 0) return true;
        }
        return false;
    };

    const double started = Now();
    // Looks once per frame and ends with the first reply, or once _waitingTime has passed without
    // one.
    while (!answered() && Now() - started < _waitingTime) {
        bool canceled = false;
        auto frame = Engine::Tasks::NextFrame(token);
        try {
            co_await std::move(frame);
        } catch (const OperationCanceledException&) {
            // Dispose is what cancels a running check; a second CheckInternet returns before it
            // reaches its own Cancel.
            canceled = true;
        }
        // Disposed: decide nothing and leave the checker alone.
        if (canceled || *disposed) co_return;
    }

    const bool reachable = answered();
    // Cleared before the outcome is applied, because a subscriber called from ApplyStatus may
    // start a new check, which would otherwise return at once.
    _isCheckingConnection = false;
    if (reachable) {
        _currentRetries = 0;
        ApplyStatus(true);
    } else {
        OnCheckFailed(retryAmount, token);
    }
}

// With a budget of 3, the first two failures bring the count to 1 and 2 and schedule a retry; the
// third reaches 3 and drops the status. The count is not reset here, so later failures drop it at
// once until a check succeeds or the user presses retry.
void InternetChecker::OnCheckFailed(int retryAmount, CancellationToken failedCheckToken) {
    ++_currentRetries;
    if (_currentRetries >= retryAmount) {
        _isRetryAvailableClicked = false;
        ApplyStatus(false);
        return;
    }
    Engine::Tasks::Forget(RetryAfterDelay(std::move(failedCheckToken)));
}

Task<void> InternetChecker::RetryAfterDelay(CancellationToken failedCheckToken) {
    const auto disposed = _disposed;
    auto delay =
        Engine::Tasks::DelaySeconds(_delayBeforeRetryInternet, failedCheckToken, Engine::Loop::TimeBase::Unscaled);
    try {
        co_await std::move(delay);
    } catch (const OperationCanceledException&) {
        // Cut short by a newer check; the follow-up below then finds it running.
    }
    if (*disposed) co_return;
    Engine::Tasks::Forget(CheckInternet(_maxRetries));
}

// Gives the following checks a full budget again but starts none itself. It raises the event even
// when nothing changed: a press while the network is down raises false.
void InternetChecker::SetRetryInternetAvailability(bool isClicked) {
    _currentRetries = 0;
    _isRetryAvailableClicked = isClicked;
    _internetStatus.Raise(isClicked && _isInternetAvailable);
}

void InternetChecker::ApplyStatus(bool status) {
    if (status == _isInternetAvailable) return;
    _isInternetAvailable = status;
    // After a spent budget the latch is off, so a returning network raises false here; the user's
    // next press then raises true.
    _internetStatus.Raise(status && _isRetryAvailableClicked);
    DebugManager::WriteLog(std::string("Internet => is") + (status ? "" : " not") + " available");
}

void InternetChecker::StartPeriodicCheck() {
    // Clearing first keeps a repeated start from leaving two intervals running. A tick that falls
    // into a running check does nothing, since CheckInternet returns at once.
    _compositeDisposable->Clear();
    _compositeDisposable->Add(Engine::Reactive::Interval(
        _checkInterval, [this] { Engine::Tasks::Forget(CheckInternet(_maxRetries)); }, {},
        Engine::Loop::TimeBase::Unscaled));
}

// The flag is set before the cancel, so a coroutine resumed by it already sees the checker as
// disposed. A second call, such as the destructor's after an explicit Dispose, returns at once.
void InternetChecker::Dispose() {
    if (*_disposed) return;
    *_disposed = true;
    if (_compositeDisposable) _compositeDisposable->Dispose();
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
}

}  // namespace QuorvexGames::Ramfold::Services::InternetChecker
