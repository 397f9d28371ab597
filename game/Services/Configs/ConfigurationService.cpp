/*
 * Answers requests for configuration objects by asking the live provider and then the local one,
 * and refreshes the live data under a time limit. InitializeAsync must run before GetConfigObject,
 * as it fills the provider array. A complete live answer ends the search; one with a gap is held
 * back while the local provider gets its turn. Both public refresh methods share Refresh, which
 * blocks the main menu while it waits.
 */
#include "game/Services/Configs/ConfigurationService.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Tasks/Waits.h"
#include "engine/Tasks/WhenAll.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/Services/Configs/Providers/LiveConfig/LiveConfigProvider.h"
#include "game/Signals/MainMenuBlockSignal.h"

namespace QuorvexGames::Ramfold::Services::Configs {

namespace {
constexpr std::string_view TAG = "[ConfigurationService] : ";
}  // namespace

ConfigurationService::ConfigurationService(std::shared_ptr<AssetLoader::IAssetLoader> assetLoader,
                                           std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService,
                                           std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                           std::vector<Providers::LocalConfig::LocalConfigRow> localRows)
    : _assetLoader(std::move(assetLoader)),
      _liveOpsService(std::move(liveOpsService)),
      _signalBus(std::move(signalBus)),
      _localRows(std::move(localRows)) {
    if (!_assetLoader || !_liveOpsService || !_signalBus) {
        throw std::invalid_argument("ConfigurationService needs an asset loader, a live-ops service and a signal bus");
    }
}

Engine::Tasks::Task<void> ConfigurationService::InitializeAsync() {
    _cancellationTokenSource = std::make_unique<Engine::Tasks::CancellationTokenSource>();
    // The order is the priority: GetConfigObject walks this array from the front, so the live
    // provider must stay first.
    _providers = {std::make_shared<Providers::LiveConfig::LiveConfigProvider>(_liveOpsService),
                  std::make_shared<Providers::LocalConfig::ScriptableConfigFactory>(_assetLoader, _localRows)};
    co_return;
}

Engine::Tasks::Task<std::shared_ptr<void>> ConfigurationService::GetConfigObject(std::type_index type, int level) {
    // The array holds null pointers until InitializeAsync has run, so an early request gets null
    // and a log entry.
    if (!_providers[0]) {
        DebugManager::WriteError(std::string(TAG) + "GetConfig of " + type.name() + " before start-up.");
        co_return nullptr;
    }
    Providers::ConfigAnswer stopGap;
    for (const auto& provider : _providers) {
        Providers::ConfigAnswer answer;
        // True once an earlier provider gave an answer with a gap. For example, if live reports a
        // gap and local knows the type, the local value is returned and the gap is logged.
        if (stopGap.Found) {
            // Only a better answer is sought now; a failing one leaves the safe values.
            try {
                auto request = provider->TryGet(type, level);
                answer = co_await std::move(request);
            } catch (const std::exception& e) {
                DebugManager::WriteError(std::string(TAG) + stopGap.Gap + "; the local settings failed (" + e.what() +
                                         "); safe values used.");
                co_return stopGap.Value;
            }
            if (!answer.Found) continue;
            DebugManager::WriteError(std::string(TAG) + stopGap.Gap + "; answered from the local settings.");
            co_return answer.Value;
        }
        // With no answer held back yet, an exception from the provider is not caught here and
        // fails the caller's task.
        auto request = provider->TryGet(type, level);
        answer = co_await std::move(request);
        if (!answer.Found) continue;
        // An empty Gap means a complete answer, so later providers are not asked.
        if (answer.Gap.empty()) co_return answer.Value;
        stopGap = std::move(answer);
    }
    // Reached when no later provider knew the type, so the held-back answer with its safe values
    // is used after all.
    if (stopGap.Found) {
        DebugManager::WriteError(std::string(TAG) + stopGap.Gap + "; safe values used.");
        co_return stopGap.Value;
    }
    co_return nullptr;
}

Engine::Tasks::Task<bool> ConfigurationService::RefreshConfigurations() { return Refresh(false); }

Engine::Tasks::Task<bool> ConfigurationService::RefreshBattlefieldConfigurations() { return Refresh(true); }

Engine::Tasks::Task<bool> ConfigurationService::Refresh(bool battlefieldOnly) {
    _cancellationTokenSource = std::make_unique<Engine::Tasks::CancellationTokenSource>();
    const auto token = _cancellationTokenSource->Token();
    const int limitMs = CoreUtilities::TimeUtils::ToMilliseconds(REFRESH_TIME_LIMIT_SECONDS);

    _signalBus->Fire(Signals::MainMenuBlockSignal(true));
    bool downloaded = false;
    // The exception is kept, not thrown on at once, so that the signal that unblocks the menu is
    // fired after a failure too.
    std::exception_ptr failure;
    try {
        auto download = battlefieldOnly ? _liveOpsService->RefreshBattlefieldConfigurations()
                                        : _liveOpsService->RefreshConfigurations();
        auto limit = Engine::Tasks::Delay(limitMs, token);
        auto first = Engine::Tasks::WhenAny(std::move(download), std::move(limit));
        // The awaited index tells which task ended first: 0 is the download, 1 the delay. Swapping
        // the WhenAny arguments would turn the result around.
        downloaded = co_await std::move(first) == 0;
    } catch (...) {
        failure = std::current_exception();
    }
    _signalBus->Fire(Signals::MainMenuBlockSignal(false));

    // Rethrown only after the menu is unblocked; a timeout, by contrast, is logged and returned as
    // false.
    if (failure) std::rethrow_exception(failure);
    if (!downloaded) {
        DebugManager::WriteError(std::string(TAG) + (battlefieldOnly ? "RefreshBattlefieldConfigurations" : "RefreshConfigurations") +
                                 " timed out after " + std::to_string(limitMs) + " ms; the download goes on.");
    }
    co_return downloaded;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
