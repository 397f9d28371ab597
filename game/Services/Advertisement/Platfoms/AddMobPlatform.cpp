/*
 * Keeps one rewarded ad loaded through the ads SDK and shows it on request. Once the SDK has
 * started, a load is requested; its answer either stores the ad and hooks up its events or
 * schedules another try, and when the ad closes or fails to open the next load begins. SDK
 * callbacks hold the adapter weakly, a counter ties each answer to its load, and separate
 * cancellation sources end pending callbacks and waiting repeats.
 */
#include "game/Services/Advertisement/Platfoms/AddMobPlatform.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Loop/FrameLoop.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/Settings/DeploymentSettings.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Environment/Environment.h"
#include "game/GamePlay/GameFlowProvider/NotImplementedError.h"

namespace QuorvexGames::Ramfold::Services::Advertisement {

using Engine::Tasks::CancellationToken;
using Engine::Tasks::Task;
namespace Ads = Engine::Sdk::Ads;
using NotImplementedError = GamePlay::GameFlow::NotImplementedError;

namespace {
constexpr const char* HEADER = "AddMobPlatform";

std::string DeploymentValue(const char* key) {
    return Engine::Settings::ReadString(
        Engine::Settings::ContentDirectory() / Engine::Settings::DeploymentSettings::FILE_NAME, key);
}

// Runs `then` on the main thread after the pause, unless the token ends it first.
Task<void> After(double seconds, CancellationToken token, std::function<void()> then) {
    // Zero or less still waits for a frame, so the callback does not run inside the call that
    // asked for it.
    if (seconds <= 0.0) {
        co_await Engine::Tasks::NextFrame(token);
    } else {
        co_await Engine::Tasks::DelaySeconds(seconds, token, Engine::Loop::TimeBase::Unscaled);
    }
    then();
}
}  // namespace

AddMobPlatform::AddMobPlatform(std::shared_ptr<Ads::IAdsSdk> sdk)
    : AddMobPlatform(std::move(sdk), DeploymentValue(PROD_UNIT_KEY), DeploymentValue(TEST_UNIT_KEY)) {}

AddMobPlatform::AddMobPlatform(std::shared_ptr<Ads::IAdsSdk> sdk, std::string adUnitIdProd, std::string adUnitIdTest)
    : _sdk(std::move(sdk)), _adUnitIdProd(std::move(adUnitIdProd)), _adUnitIdTest(std::move(adUnitIdTest)) {}

// Both sources are cancelled first, so a reward, failure or repeat that still waits does not run
// for an adapter that is gone.
AddMobPlatform::~AddMobPlatform() {
    _cancellationTokenSource.Cancel();
    _retryTokenSource.Cancel();
    if (_rewardedAd) _rewardedAd->Destroy();
}

Task<void> AddMobPlatform::InitializeAsync() {
    DebugManager::WriteLog("Init AddMob");
    // Set before the start, because the callbacks below change members without a lock.
    _sdk->SetRaiseAdEventsOnMainThread(true);
    std::weak_ptr<AddMobPlatform> weak = weak_from_this();
    _sdk->Initialize([weak](std::optional<Ads::InitializationStatus> status) {
        if (const auto self = weak.lock()) self->OnInitialized(status.has_value());
    });
    // The task is complete at once and does not tell whether the SDK started; that outcome comes
    // later to OnInitialized.
    return Engine::Tasks::CompletedTask();
}

void AddMobPlatform::OnInitialized(bool succeeded) {
    if (!succeeded) {
        DebugManager::WriteError("Google Mobile Ads initialization failed.");
        return;
    }
    DebugManager::WriteLog("AddMob ads initialised");
    LoadRewarded();
}

void AddMobPlatform::LoadRewarded() {
    // An explicit load replaces a repeat that is still waiting.
    _retryTokenSource.Cancel();
    // A cancelled source stays cancelled, so the next repeat needs a fresh one.
    _retryTokenSource = Engine::Tasks::CancellationTokenSource();
    DestroyAd();
    DebugManager::WriteLog("Loading the rewarded ad.", HEADER);
    const bool test = ::QuorvexGames::Ramfold::Environment::Environment::EnvironmentType() ==
                      ::QuorvexGames::Ramfold::Environment::EnvironmentType::Dev;
    // Captured by value below: if load 1 answers after load 2 was requested, OnLoaded compares 1
    // with 2 and drops the ad.
    const std::uint64_t load = ++_load;
    std::weak_ptr<AddMobPlatform> weak = weak_from_this();
    _sdk->LoadRewardedAd(test ? _adUnitIdTest : _adUnitIdProd, Ads::AdRequest{},
                         [weak, load](std::shared_ptr<Ads::IRewardedAd> ad, std::optional<Ads::LoadAdError> error) {
                             if (const auto self = weak.lock()) {
                                 self->OnLoaded(load, std::move(ad), error);
                             } else if (ad) {
                                 ad->Destroy();
                             }
                         });
}

void AddMobPlatform::OnLoaded(std::uint64_t load, std::shared_ptr<Ads::IRewardedAd> ad,
                              const std::optional<Ads::LoadAdError>& error) {
    if (load != _load) {
        // A later load is under way; this answer is stale.
        if (ad) ad->Destroy();
        return;
    }
    // Success needs an ad and no error; an ad that comes together with an error is released and
    // the load is repeated.
    if (!ad || error) {
        if (ad) ad->Destroy();
        DebugManager::WriteLog("Rewarded ad failed to load an ad with error : " +
                               (error ? error->ToString() : std::string("no ad")));
        ScheduleRetry();
        return;
    }
    _retryDelay = RETRY_FIRST_DELAY_SECONDS;
    DebugManager::WriteLog("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
    // Stored before AttachHandlers, which subscribes to the events of _rewardedAd. The status is
    // raised last, so a listener that shows the ad at once finds the handlers in place.
    _rewardedAd = std::move(ad);
    _adParams = std::make_shared<AdValues>();
    AttachHandlers(_adParams);
    _rewardLoadedStatus.Raise(_rewardedAd->CanShowAd());
}

void AddMobPlatform::ScheduleRetry() {
    // Uses the current pause and stores the next one. Failures in a row wait 2, 4, 8, 16, 32, 64
    // and then 120 seconds, since 128 is cut to the maximum.
    const double delay = _retryDelay;
    _retryDelay = std::min(_retryDelay * 2.0, RETRY_MAX_DELAY_SECONDS);
    std::weak_ptr<AddMobPlatform> weak = weak_from_this();
    Engine::Tasks::Forget(After(delay, _retryTokenSource.Token(), [weak] {
        if (const auto self = weak.lock()) self->LoadRewarded();
    }));
}

void AddMobPlatform::AttachHandlers(const std::shared_ptr<AdValues>& adParams) {
    std::weak_ptr<AddMobPlatform> weak = weak_from_this();
    _adSubscriptions.push_back(_rewardedAd->OnAdFullScreenContentClosed.Subscribe([weak] {
        const auto self = weak.lock();
        if (!self) return;
        DebugManager::WriteLog("Rewarded Ad full screen content closed.");
        // A copy is called, because the callback may start another show, which replaces
        // OnClosedRewardedAd while it runs.
        if (const auto onClosed = self->OnClosedRewardedAd) onClosed();
        self->LoadRewarded();
    }));
    _failedSubscription = _rewardedAd->OnAdFullScreenContentFailed.Subscribe([weak](Ads::AdError error) {
        const auto self = weak.lock();
        if (!self) return;
        DebugManager::WriteLog("Rewarded ad failed to open full screen content with error : " + error.ToString());
        self->_failReasons = FailReasonOfErrorCode(error.Code);
        if (const auto onFail = self->OnFailToOpenAd) onFail(self->_failReasons);
        self->LoadRewarded();
    });
    // Held by this ad's handler only: a paid event that comes late stays with its own ad.
    _paidSubscription = _rewardedAd->OnAdPaid.Subscribe([adParams](Ads::AdValue value) {
        (*adParams)["ad_income"] = value.Value;
        (*adParams)["ad_icome_currency"] = value.CurrencyCode;
    });
}

void AddMobPlatform::ShowRewarded(std::function<void(const AdValues&)> onWatched,
                                  std::function<void(FailReasons)> onFailToOpen, std::function<void()> onCloseAdd) {
    _failReasons = FailReasons::Undefined;
    OnFailToOpenAd = std::move(onFailToOpen);
    OnClosedRewardedAd = std::move(onCloseAdd);
    std::weak_ptr<AddMobPlatform> weak = weak_from_this();
    const auto token = _cancellationTokenSource.Token();
    if (!CanShowRewarded()) {
        // Nothing to show: the caller hears so on the next frame, as from the network.
        _failReasons = FailReasons::FAILED_TO_LOAD;
        DebugManager::WriteLog("Rewarded ad is not ready to be shown.", HEADER);
        // The callback is copied into the wait, so a second show in the same frame cannot redirect
        // this failure to its own handler.
        Engine::Tasks::Forget(After(0.0, token, [onFail = OnFailToOpenAd] {
            if (onFail) onFail(FailReasons::FAILED_TO_LOAD);
        }));
        return;
    }
    _rewardedAd->Show([adParams = _adParams, onWatched = std::move(onWatched), token](const Ads::Reward&) {
        // The reward waits one frame and reads the values only then, so a paid event that arrives
        // in between is included. They are the values of the shown ad even if a new load has
        // replaced _adParams by then.
        Engine::Tasks::Forget(After(0.0, token, [adParams, onWatched] {
            if (onWatched) onWatched(*adParams);
        }));
    });
}

bool AddMobPlatform::CanShowRewarded() const { return _rewardedAd && _rewardedAd->CanShowAd(); }

// Subscriptions go before the ad, so Destroy cannot reach the handlers and start another load.
// Listeners hear false even when there was no ad.
void AddMobPlatform::DestroyAd() {
    _adSubscriptions.clear();
    _paidSubscription.Dispose();
    _failedSubscription.Dispose();
    if (_rewardedAd) {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    _rewardLoadedStatus.Raise(false);
}

// The interface has empty defaults for these four operations; here they throw, so a call is not
// silently ignored.
void AddMobPlatform::LoadInterstitial() { throw NotImplementedError("AddMobPlatform::LoadInterstitial"); }
void AddMobPlatform::ShowInterstitial(std::function<void()>) {
    throw NotImplementedError("AddMobPlatform::ShowInterstitial");
}
void AddMobPlatform::LoadBanner() { throw NotImplementedError("AddMobPlatform::LoadBanner"); }
void AddMobPlatform::ShowBanner() { throw NotImplementedError("AddMobPlatform::ShowBanner"); }

}  // namespace QuorvexGames::Ramfold::Services::Advertisement
