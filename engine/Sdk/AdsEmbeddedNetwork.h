#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sdk/AdsSdk.h"

namespace Engine::Sdk::Ads {

// What the player is shown: our own full-screen ad with a countdown.
struct AdCreative {
    std::string AdUnitId;
    std::string Headline;
    std::string Body;
    int LengthSeconds = 0;
};

// The presenter's side of one showing. The first of Fail and Close ends it; Finish (the
// countdown ran out) earns the reward once; calls after the end do nothing.
class AdPlayback {
public:
    AdPlayback() = default;
    void Finish() const;
    void Close() const;
    void Fail(const AdError& error) const;
    // A paid event of this ad at a moment of the presenter's choosing (networks may pay late);
    // raised until the ad is destroyed.
    void Pay(const AdValue& value) const;
    bool IsOpen() const;

private:
    friend class EmbeddedAdNetwork;
    struct Showing;
    explicit AdPlayback(std::shared_ptr<Showing> showing) : _showing(std::move(showing)) {}
    std::shared_ptr<Showing> _showing;
};

// The rewarded-ad network on this machine, needing no outside service. Loads are answered
// after LOAD_DELAY_MS of unscaled frame-loop time; an empty unit id is an invalid request and
// a simulated network that is offline a network error. A shown ad opens, records its
// impression, pays PaidValue() and hands itself to the presenter; without one set it plays
// out by itself on the clock (headless runs). Every event and callback runs on the frame
// loop, never inside the call that caused it.
//
// Show failures, codes as the SDK reports them:
//   INTERNAL_ERROR_CODE   nothing could present the ad;
//   AD_NOT_READY_CODE     the ad was shown already or destroyed;
//   ALREADY_OPEN_CODE     another ad is on screen.
class EmbeddedAdNetwork final : public IAdsSdk, public std::enable_shared_from_this<EmbeddedAdNetwork> {
public:
    static constexpr int LOAD_DELAY_MS = 250;
    static constexpr int AD_LENGTH_SECONDS = 5;

    static constexpr int LOAD_INTERNAL_ERROR_CODE = 0;
    static constexpr int LOAD_INVALID_REQUEST_CODE = 1;
    static constexpr int LOAD_NETWORK_ERROR_CODE = 2;
    static constexpr int LOAD_NO_FILL_CODE = 3;

    static constexpr int INTERNAL_ERROR_CODE = 0;
    static constexpr int AD_NOT_READY_CODE = 1;
    static constexpr int ALREADY_OPEN_CODE = 3;

    using Presenter = std::function<void(const AdCreative& creative, AdPlayback playback)>;

    static std::shared_ptr<EmbeddedAdNetwork> Create();

    void Initialize(std::function<void(std::optional<InitializationStatus>)> done) override;
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override { _eventsOnMainThread = onMainThread; }
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;

    // The full-screen view plugs in here. Empty: the ad plays out by itself.
    void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }

    // Test and development hooks.
    void SetInitializationFails(bool fails) { _initializationFails = fails; }
    // The next loads fail with this error, in order, whatever else holds.
    void FailNextLoad(const LoadAdError& error) { _scriptedLoadErrors.push_back(error); }
    // Loads never answer while set (an ad network that does not reply).
    void SetLoadsHang(bool hang) { _loadsHang = hang; }
    void SetLoadDelayMs(int ms) { _loadDelayMs = ms < 0 ? 0 : ms; }
    // The next show fails with this error instead of opening.
    void FailNextShow(const AdError& error) { _scriptedShowErrors.push_back(error); }
    // Empty: shown ads raise no paid event.
    void SetPaidValue(std::optional<AdValue> value) { _paidValue = std::move(value); }
    const std::optional<AdValue>& PaidValue() const { return _paidValue; }

    bool IsInitialized() const { return _initialized; }
    bool RaisesAdEventsOnMainThread() const { return _eventsOnMainThread; }
    // Unit ids of every load asked for, in order.
    const std::vector<std::string>& LoadRequests() const { return _loadRequests; }
    // An ad is on screen.
    bool IsShowing() const { return _showing != nullptr; }

private:
    class RewardedAd;
    friend class RewardedAd;
    friend class AdPlayback;

    EmbeddedAdNetwork() = default;
    void Later(std::function<void(EmbeddedAdNetwork&)> work, double seconds = 0.0);
    void Show(const std::shared_ptr<RewardedAd>& ad, std::function<void(const Reward&)> onReward);
    void Ended(const std::shared_ptr<AdPlayback::Showing>& showing);

    bool _initialized = false;
    bool _initializationFails = false;
    bool _eventsOnMainThread = false;
    bool _loadsHang = false;
    int _loadDelayMs = LOAD_DELAY_MS;
    std::uint64_t _sequence = 0;
    std::deque<LoadAdError> _scriptedLoadErrors;
    std::deque<AdError> _scriptedShowErrors;
    std::optional<AdValue> _paidValue = AdValue{12500, "USD"};
    std::vector<std::string> _loadRequests;
    Presenter _presenter;
    std::shared_ptr<AdPlayback::Showing> _showing;
};

}  // namespace Engine::Sdk::Ads
