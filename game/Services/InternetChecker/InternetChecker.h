#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Net/NetworkSettings.h"
#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Services/InternetChecker/IInternetChecker.h"

namespace QuorvexGames::Ramfold::Services::InternetChecker {

// Pings three public resolvers at once, checks again every few seconds and
// shortly after a failure. Once the status has dropped, the network counts as
// usable again only after the user pressed retry. Main thread only.
class InternetChecker final : public IInternetChecker, public Engine::Reactive::IDisposable {
public:
    // Ping targets come from the network setting.
    InternetChecker();
    InternetChecker(std::string ping1Address, std::string ping2Address, std::string ping3Address);
    ~InternetChecker() override;
    InternetChecker(const InternetChecker&) = delete;
    InternetChecker& operator=(const InternetChecker&) = delete;

    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "InternetChecker"; }

    Engine::Reactive::Event<bool>& InternetStatus() override { return _internetStatus; }
    bool IsAvailable() const override { return _isRetryAvailableClicked && _isInternetAvailable; }
    bool IsInternetAvailable() const override { return _isInternetAvailable; }
    Engine::Tasks::Task<void> CheckInternet(int retryAmount) override;
    void SetRetryInternetAvailability(bool isClicked) override;

    void Dispose() override;

    static constexpr double _checkInterval = 5.0;
    static constexpr double _waitingTime = 2.0;
    static constexpr int _maxRetries = 2;
    static constexpr double _delayBeforeRetryInternet = 0.1;

private:
    explicit InternetChecker(const Engine::Net::NetworkSettings& settings);
    void OnCheckFailed(int retryAmount, Engine::Tasks::CancellationToken failedCheckToken);
    Engine::Tasks::Task<void> RetryAfterDelay(Engine::Tasks::CancellationToken failedCheckToken);
    void ApplyStatus(bool status);
    void StartPeriodicCheck();

    std::string _ping1Address;
    std::string _ping2Address;
    std::string _ping3Address;

    bool _isInternetAvailable = false;
    bool _isRetryAvailableClicked = false;
    int _currentRetries = 0;
    bool _isCheckingConnection = false;
    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
    std::unique_ptr<Engine::Reactive::CompositeDisposable> _compositeDisposable;
    Engine::Reactive::Event<bool> _internetStatus;
    // Shared with running coroutines so that they stop touching the checker
    // once it is disposed (it may be gone when they resume).
    std::shared_ptr<bool> _disposed = std::make_shared<bool>(false);
};

}  // namespace QuorvexGames::Ramfold::Services::InternetChecker
