/*
 * Ties the game's ad calls to a single adapter that exists only after InitializeAsync has found
 * the settings. Status changes go from the adapter through _statusSubscription to
 * _rewardLoadedStatus and on to the listeners, while rewards go the other way, out to analytics,
 * live ops and the caller. The object is bound to its address by that subscription, and its
 * destructor releases it.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Sdk/AdsSdk.h"
#include "engine/Tasks/Cancellation.h"
#include "game/Services/Advertisement/IAdvertisement.h"
#include "game/Services/Advertisement/IAdvertisementPlatform.h"

namespace QuorvexGames::Ramfold::Services {
namespace Analytics {
// Forward declarations are enough, as this header only holds shared pointers to these types.
class IAnalytics;
}
namespace Configs {
class IConfigService;
class IAdvertisementConfig;
}  // namespace Configs
namespace LiveOps {
class ILiveOpsService;
}
}  // namespace QuorvexGames::Ramfold::Services

namespace QuorvexGames::Ramfold::Services::Advertisement {

// Shows rewarded video ads through the ad network's adapter and, once the player earned the
// reward, reports the view to analytics and to the live-ops back end ("watch_ad").
class Advertisement final : public IAdvertisement {
public:
    Advertisement(std::shared_ptr<Configs::IConfigService> configService,
                  std::shared_ptr<Analytics::IAnalytics> analytics,
                  std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService,
                  std::shared_ptr<Engine::Sdk::Ads::IAdsSdk> adsSdk);
    ~Advertisement() override;
    // Not copyable: the status subscription captures this, and a copy would share a callback that
    // points at the original.
    Advertisement(const Advertisement&) = delete;
    Advertisement& operator=(const Advertisement&) = delete;

    bool IsNeedCheckInternet() const override { return true; }
    std::string_view ClassName() const override { return "Advertisement"; }
    Engine::Tasks::Task<void> InitializeAsync() override;

    // The event belongs to the service, so the reference is good for as long as the service lives.
    Engine::Reactive::Event<bool>& RewardLoadedStatus() override { return _rewardLoadedStatus; }
    void LoadInterstitial() override;
    void ShowInterstitial(std::function<void()> onWatched) override;
    void LoadRewarded() override;
    // Any callback may be empty when there is no adapter. In that case only onFailToOpen is used,
    // with INTERNAL_ERROR on the next frame.
    void ShowRewarded(std::function<void()> onWatched, const std::string& source,
                      std::function<void(FailReasons)> onFailToOpen, std::function<void()> onCloseAdd) override;
    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool CanShowRewarded() const override;

    // Ends status forwarding and pending failure reports. The adapter stays set, so rewarded calls
    // still reach it afterwards.
    void Dispose();
    // The adapter chosen at start-up; none before, or when the settings were missing.
    const std::shared_ptr<IAdvertisementPlatform>& ActivePlatform() const { return _activeAdsPlatform; }

private:
    void OnRewardLoadedStatus(bool isActive);

    std::shared_ptr<Configs::IConfigService> _configService;
    std::shared_ptr<Analytics::IAnalytics> _analytics;
    std::shared_ptr<LiveOps::ILiveOpsService> _liveOpsService;
    std::shared_ptr<Engine::Sdk::Ads::IAdsSdk> _adsSdk;
    // Null after a failed load; InitializeAsync creates an adapter only when this is set.
    std::shared_ptr<Configs::IAdvertisementConfig> _configData;
    std::shared_ptr<IAdvertisementPlatform> _activeAdsPlatform;
    Engine::Reactive::Event<bool> _rewardLoadedStatus;
    // Declared after the adapter and therefore destroyed before it.
    Engine::Reactive::Event<bool>::Subscription _statusSubscription;
    // Its token is handed to the delayed failure report of ShowRewarded.
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace QuorvexGames::Ramfold::Services::Advertisement
