#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sdk/AdsSdk.h"
#include "engine/Tasks/Cancellation.h"
#include "game/Services/Advertisement/IAdvertisementPlatform.h"

namespace QuorvexGames::Ramfold::Services::Advertisement {

// The rewarded-video adapter over the ads SDK. Create it with std::make_shared.
//
// A failed load is tried again after a pause that doubles from RETRY_FIRST_DELAY_SECONDS
// up to RETRY_MAX_DELAY_SECONDS and starts over after a load that succeeds. The values the
// network pays for an ad are kept with that ad, so a late paid event never lands in the
// report of the next one.
class AddMobPlatform final : public IAdvertisementPlatform, public std::enable_shared_from_this<AddMobPlatform> {
public:
    static constexpr double RETRY_FIRST_DELAY_SECONDS = 2.0;
    static constexpr double RETRY_MAX_DELAY_SECONDS = 120.0;
    // Deployment settings keys of the production and the test ad unit.
    static constexpr const char* PROD_UNIT_KEY = "rewardedAdUnitProd";
    static constexpr const char* TEST_UNIT_KEY = "rewardedAdUnitTest";

    // The unit ids from the deployment settings.
    explicit AddMobPlatform(std::shared_ptr<Engine::Sdk::Ads::IAdsSdk> sdk);
    AddMobPlatform(std::shared_ptr<Engine::Sdk::Ads::IAdsSdk> sdk, std::string adUnitIdProd, std::string adUnitIdTest);
    ~AddMobPlatform() override;

    Engine::Reactive::Event<bool>& RewardLoadedStatus() override { return _rewardLoadedStatus; }
    Engine::Tasks::Task<void> InitializeAsync() override;
    void LoadInterstitial() override;
    void ShowInterstitial(std::function<void()> onWatched) override;
    void LoadRewarded() override;
    void ShowRewarded(std::function<void(const AdValues&)> onWatched, std::function<void(FailReasons)> onFailToOpen,
                      std::function<void()> onCloseAdd) override;
    void LoadBanner() override;
    void ShowBanner() override;
    bool CanShowRewarded() const override;
    void DestroyAd();

    // Replaced by each show.
    std::function<void(FailReasons)> OnFailToOpenAd;
    std::function<void()> OnClosedRewardedAd;

    FailReasons LastFailReason() const { return _failReasons; }
    // The pause before the next repeat of a failed load.
    double NextRetryDelaySeconds() const { return _retryDelay; }

private:
    void OnInitialized(bool succeeded);
    void OnLoaded(std::uint64_t load, std::shared_ptr<Engine::Sdk::Ads::IRewardedAd> ad,
                  const std::optional<Engine::Sdk::Ads::LoadAdError>& error);
    void AttachHandlers(const std::shared_ptr<AdValues>& adParams);
    void ScheduleRetry();

    std::shared_ptr<Engine::Sdk::Ads::IAdsSdk> _sdk;
    Engine::Reactive::Event<bool> _rewardLoadedStatus;
    std::shared_ptr<Engine::Sdk::Ads::IRewardedAd> _rewardedAd;
    std::vector<Engine::Reactive::Event<>::Subscription> _adSubscriptions;
    Engine::Reactive::Event<Engine::Sdk::Ads::AdValue>::Subscription _paidSubscription;
    Engine::Reactive::Event<Engine::Sdk::Ads::AdError>::Subscription _failedSubscription;
    FailReasons _failReasons = FailReasons::Undefined;
    // The values of the ad that is loaded (or being shown); each load starts a new one.
    std::shared_ptr<AdValues> _adParams = std::make_shared<AdValues>();
    std::string _adUnitIdProd;
    std::string _adUnitIdTest;
    std::uint64_t _load = 0;  // the latest load; answers to earlier ones are dropped
    double _retryDelay = RETRY_FIRST_DELAY_SECONDS;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    Engine::Tasks::CancellationTokenSource _retryTokenSource;
};

}  // namespace QuorvexGames::Ramfold::Services::Advertisement
