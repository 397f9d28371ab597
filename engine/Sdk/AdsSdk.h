#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Reactive/Event.h"

namespace Engine::Sdk::Ads {

// The rewarded-video ads SDK as the game calls it. Main thread only.

// Adapters of the mediation and whether each started.
struct InitializationStatus {
    std::map<std::string, bool> Adapters;
};

struct AdRequest {
    std::vector<std::string> Keywords;
};

struct AdError {
    int Code = 0;
    std::string Domain;
    std::string Message;
    std::string ToString() const;
};
using LoadAdError = AdError;

// What one shown ad earned: Value in micro-units of the currency.
struct AdValue {
    std::int64_t Value = 0;
    std::string CurrencyCode;
};

struct Reward {
    std::string Type;
    double Amount = 0.0;
};

struct ResponseInfo {
    std::string ResponseId;
    std::string AdUnitId;
    std::string AdapterName;
    std::string ToString() const;
};

// One loaded rewarded ad. It shows once; after that, or once destroyed, it cannot show.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;

    virtual bool CanShowAd() const = 0;
    // The reward callback runs when the player has watched enough to earn it.
    virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    Reactive::Event<AdValue> OnAdPaid;
    Reactive::Event<> OnAdImpressionRecorded;
    Reactive::Event<> OnAdClicked;
    Reactive::Event<> OnAdFullScreenContentOpened;
    Reactive::Event<> OnAdFullScreenContentClosed;
    Reactive::Event<AdError> OnAdFullScreenContentFailed;
};

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;

    // The status comes later; none when the SDK could not start.
    virtual void Initialize(std::function<void(std::optional<InitializationStatus>)> done) = 0;
    // Ad events and callbacks are raised on the main thread.
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    // Exactly one of the ad and the error comes back, later.
    using LoadCallback = std::function<void(std::shared_ptr<IRewardedAd>, std::optional<LoadAdError>)>;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;
};

}  // namespace Engine::Sdk::Ads
