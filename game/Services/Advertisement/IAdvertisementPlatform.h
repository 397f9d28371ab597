#pragma once

#include <functional>

#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/Services/Advertisement/FailReasons.h"
#include "game/Services/LiveOps/ILiveOpsService.h"

namespace QuorvexGames::Ramfold::Services::Advertisement {

// The values of the "watch_ad" event that the ad network reported for one ad.
using AdValues = LiveOps::EventParameters;

// One ad network behind the rewarded-ad service. Main thread only.
class IAdvertisementPlatform {
public:
    virtual ~IAdvertisementPlatform() = default;

    // Whether a rewarded ad is ready.
    virtual Engine::Reactive::Event<bool>& RewardLoadedStatus() = 0;
    virtual Engine::Tasks::Task<void> InitializeAsync() = 0;
    virtual void LoadInterstitial() {}
    virtual void ShowInterstitial(std::function<void()> /*onWatched*/) {}
    virtual void LoadRewarded() {}
    virtual void ShowRewarded(std::function<void(const AdValues&)> /*onWatched*/,
                              std::function<void(FailReasons)> /*onFailToOpen*/, std::function<void()> /*onCloseAdd*/) {}
    virtual void LoadBanner() {}
    virtual void ShowBanner() {}
    virtual bool CanShowRewarded() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Advertisement
