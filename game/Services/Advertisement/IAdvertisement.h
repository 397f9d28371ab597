#pragma once

#include <functional>
#include <string>

#include "engine/Reactive/Event.h"
#include "game/Services/Advertisement/FailReasons.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::Advertisement {

// The rewarded-ad service. Main thread only.
class IAdvertisement : public IInitialize {
public:
    ~IAdvertisement() override = default;

    // Whether a rewarded ad is ready.
    virtual Engine::Reactive::Event<bool>& RewardLoadedStatus() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(std::function<void()> onWatched) = 0;
    virtual void LoadRewarded() = 0;
    // onWatched runs once the player earned the reward; onFailToOpen when no ad could be
    // shown; onCloseAdd when the shown ad is closed. Each may be empty.
    virtual void ShowRewarded(std::function<void()> onWatched, const std::string& source,
                              std::function<void(FailReasons)> onFailToOpen, std::function<void()> onCloseAdd) = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool CanShowRewarded() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Advertisement
