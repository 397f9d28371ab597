/*
 * Loads the ad settings, creates one adapter and passes the rewarded-ad calls on to it. The
 * adapter's load status travels back through a subscription and is raised again on the service's
 * own event. A null _activeAdsPlatform stands for "no ads", before start-up as well as after
 * missing settings: loading then does nothing, CanShowRewarded is false and ShowRewarded reports a
 * failure. Interstitials and banners are not served and throw.
 */
#include "game/Services/Advertisement/Advertisement.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/GameFlowProvider/NotImplementedError.h"
#include "game/Services/Advertisement/Platfoms/AddMobPlatform.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/IAdvertisementConfig.h"
#include "game/Services/LiveOps/ILiveOpsService.h"

namespace QuorvexGames::Ramfold::Services::Advertisement {

using Engine::Tasks::Task;
using NotImplementedError = GamePlay::GameFlow::NotImplementedError;

namespace {
// Callback and token are taken by value, so they live in the coroutine's frame until the next
// frame. The wait keeps the callback from running inside the caller's own ShowRewarded call.
Task<void> FailNextFrame(std::function<void(FailReasons)> onFailToOpen, Engine::Tasks::CancellationToken token) {
    co_await Engine::Tasks::NextFrame(token);
    onFailToOpen(FailReasons::INTERNAL_ERROR);
}
}  // namespace

Advertisement::Advertisement(std::shared_ptr<Configs::IConfigService> configService,
                             std::shared_ptr<Analytics::IAnalytics> analytics,
                             std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService,
                             std::shared_ptr<Engine::Sdk::Ads::IAdsSdk> adsSdk)
    : _configService(std::move(configService)),
      _analytics(std::move(analytics)),
      _liveOpsService(std::move(liveOpsService)),
      _adsSdk(std::move(adsSdk)) {}

// The status subscription calls back into this object, so it has to end before the members go.
Advertisement::~Advertisement() { Dispose(); }

Task<void> Advertisement::InitializeAsync() {
    try {
        _configData = co_await _configService->GetConfig<Configs::IAdvertisementConfig>(0);
    } catch (const std::exception& e) {
        // Ads are no reason to stop the game: the service goes on without an adapter.
        DebugManager::WriteError(std::string("[AdvertisementService] : ") + e.what());
        // A thrown error and a null config both take the exit below, which leaves the service
        // without an adapter.
        _configData.reset();
    }
    if (!_configData) {
        DebugManager::WriteError("[AdvertisementService] : Can not load settings config.");
        co_return;
    }
    // Every platform type is served by the Google Mobile Ads adapter.
    auto platform = std::make_shared<AddMobPlatform>(_adsSdk);
    // Set before the adapter's own start is awaited, so calls made in the meantime already reach
    // the adapter.
    _activeAdsPlatform = platform;
    co_await platform->InitializeAsync();
    // The lambda holds a plain this pointer; Dispose ends the subscription before it can dangle.
    _statusSubscription =
        _activeAdsPlatform->RewardLoadedStatus().Subscribe([this](bool isActive) { OnRewardLoadedStatus(isActive); });
}

void Advertisement::OnRewardLoadedStatus(bool isActive) {
    // Listeners subscribe to the service's event and not to the adapter's, so they can do so
    // before an adapter exists.
    _rewardLoadedStatus.Raise(isActive);
    DebugManager::WriteLog(std::string("Reward status is changed => isActive = ") + (isActive ? "True" : "False"));
}

void Advertisement::LoadRewarded() {
    if (_activeAdsPlatform) _activeAdsPlatform->LoadRewarded();
}

bool Advertisement::CanShowRewarded() const { return _activeAdsPlatform && _activeAdsPlatform->CanShowRewarded(); }

void Advertisement::ShowRewarded(std::function<void()> onWatched, const std::string& source,
                                 std::function<void(FailReasons)> onFailToOpen, std::function<void()> onCloseAdd) {
    if (!_activeAdsPlatform) {
        DebugManager::WriteLog("can't show rewarded ads ", "Advertisement");
        // The caller still hears that nothing will show, on the next frame as from an adapter.
        if (onFailToOpen) Engine::Tasks::Forget(FailNextFrame(std::move(onFailToOpen), _cancellationTokenSource.Token()));
        return;
    }
    // Reported before the adapter is asked, so an ad that then fails to open counts as initiated
    // too.
    _analytics->AdInitiated(source, true);
    // The adapter outlives no service call: the reward action holds only what it reports through.
    auto reward = [analytics = _analytics, liveOps = _liveOpsService, source,
                   onWatched = std::move(onWatched)](const AdValues& adParams) {
        // Runs when the adapter grants the reward: analytics first, then the live-ops event, then
        // the caller's own action.
        analytics->AdCompleted(source, true);
        // The adapter's values are const, so the added "ad_type" goes into a copy; a value already
        // under that key is replaced.
        AdValues data = adParams;
        data["ad_type"] = "rewarded";
        liveOps->PublishEvent("watch_ad", data);
        if (onWatched) onWatched();
    };
    // The failure and close callbacks are passed on as they came, empty ones included.
    _activeAdsPlatform->ShowRewarded(std::move(reward), std::move(onFailToOpen), std::move(onCloseAdd));
}

void Advertisement::Dispose() {
    // Stops a failure report that is still waiting for its frame. The destructor calls Dispose as
    // well, so this can run a second time after an explicit call.
    _cancellationTokenSource.Cancel();
    _statusSubscription.Dispose();
}

// The interstitial and banner calls throw at once, so a caller can't mistake them for an ad that
// merely failed to show.
void Advertisement::LoadInterstitial() { throw NotImplementedError("Advertisement::LoadInterstitial"); }
void Advertisement::ShowInterstitial(std::function<void()>) {
    throw NotImplementedError("Advertisement::ShowInterstitial");
}
void Advertisement::LoadBanner() { throw NotImplementedError("Advertisement::LoadBanner"); }
void Advertisement::ShowBanner() { throw NotImplementedError("Advertisement::ShowBanner"); }
void Advertisement::HideBanner() { throw NotImplementedError("Advertisement::HideBanner"); }

}  // namespace QuorvexGames::Ramfold::Services::Advertisement
