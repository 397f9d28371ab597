/*
 * Plays the part of a rewarded-ad network inside the process: it answers loads, opens ads and
 * raises their events from work queued on the frame loop. A successful load hands the caller an ad
 * whose Show goes back to the network, which keeps one current showing at a time. That showing is
 * shared with the playback handle given to the presenter, and the handle's calls end it and queue
 * the reward or the events. Queued work checks again whether the ad was destroyed, because that
 * can happen between queuing and running.
 */
#include "engine/Sdk/AdsEmbeddedNetwork.h"

#include <utility>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Net/SimulatedNetwork.h"

namespace Engine::Sdk::Ads {

// The domain part is left out when empty. An offline load gives "Code: 2, Domain: embedded.ads,
// Message: Network error: no connection."
std::string AdError::ToString() const {
    std::string text = "Code: " + std::to_string(Code);
    if (!Domain.empty()) text += ", Domain: " + Domain;
    return text + ", Message: " + Message;
}

std::string ResponseInfo::ToString() const {
    return "{ \"Response ID\": \"" + ResponseId + "\", \"Ad Unit ID\": \"" + AdUnitId + "\", \"Adapter\": \"" +
           AdapterName + "\" }";
}

namespace {
constexpr const char* DOMAIN_NAME = "embedded.ads";
constexpr const char* ADAPTER_NAME = "EmbeddedAdNetwork";
}  // namespace

// Must be owned by a shared_ptr, as LoadRewardedAd creates it, because Show passes
// shared_from_this on. The state goes from Ready to Used when a show is accepted, and Destroyed
// can follow from either. Nothing leads back to Ready, so each ad can be shown once.
class EmbeddedAdNetwork::RewardedAd final : public IRewardedAd, public std::enable_shared_from_this<RewardedAd> {
public:
    enum class State { Ready, Used, Destroyed };

    RewardedAd(std::weak_ptr<EmbeddedAdNetwork> network, ResponseInfo info, AdCreative creative)
        : _network(std::move(network)), _info(std::move(info)), _creative(std::move(creative)) {}

    bool CanShowAd() const override { return _state == State::Ready; }
    void Show(std::function<void(const Reward&)> onUserEarnedReward) override {
        if (const auto network = _network.lock()) network->Show(shared_from_this(), std::move(onUserEarnedReward));
    }
    // A destroyed ad raises nothing more.
    void Destroy() override { _state = State::Destroyed; }
    ResponseInfo GetResponseInfo() const override { return _info; }

    State _state = State::Ready;
    std::weak_ptr<EmbeddedAdNetwork> _network;
    ResponseInfo _info;
    AdCreative _creative;
};

// Shared by the network, the copies of the playback handle and queued work. The link to the
// network is weak because the network holds the current showing strongly, and a strong link back
// would keep both alive forever.
struct AdPlayback::Showing {
    std::weak_ptr<EmbeddedAdNetwork> network;
    std::shared_ptr<EmbeddedAdNetwork::RewardedAd> ad;
    std::function<void(const Reward&)> onReward;
    bool rewarded = false;
    bool ended = false;
};

bool AdPlayback::IsOpen() const { return _showing && !_showing->ended; }

// Setting the flag before queuing makes repeated calls harmless, so a view may call this on every
// frame after its countdown. The queued part tests for destruction but not for the end of the
// showing, so a Close right after Finish does not lose the reward.
void AdPlayback::Finish() const {
    if (!IsOpen() || _showing->rewarded) return;
    _showing->rewarded = true;
    const auto network = _showing->network.lock();
    if (!network) return;
    network->Later([showing = _showing](EmbeddedAdNetwork&) {
        if (showing->ad->_state == EmbeddedAdNetwork::RewardedAd::State::Destroyed || !showing->onReward) return;
        showing->onReward(Reward{"reward", 1.0});
    });
}

// Frees the network's slot at once, so another ad can be shown before the closed event of this one
// is raised. Closing before Finish forfeits the reward, since Finish does nothing once the showing
// has ended.
void AdPlayback::Close() const {
    if (!IsOpen()) return;
    _showing->ended = true;
    const auto network = _showing->network.lock();
    if (!network) return;
    network->Ended(_showing);
    network->Later([ad = _showing->ad](EmbeddedAdNetwork&) {
        if (ad->_state != EmbeddedAdNetwork::RewardedAd::State::Destroyed) ad->OnAdFullScreenContentClosed.Raise();
    });
}

void AdPlayback::Fail(const AdError& error) const {
    if (!IsOpen()) return;
    _showing->ended = true;
    const auto network = _showing->network.lock();
    if (!network) return;
    network->Ended(_showing);
    // The error is copied into the work, because the caller's reference may be gone when it runs.
    network->Later([ad = _showing->ad, error](EmbeddedAdNetwork&) {
        if (ad->_state != EmbeddedAdNetwork::RewardedAd::State::Destroyed) ad->OnAdFullScreenContentFailed.Raise(error);
    });
}

void AdPlayback::Pay(const AdValue& value) const {
    // Tests only that the handle has a showing, not that it is open, so a payment can still arrive
    // after the ad was closed.
    if (!_showing) return;
    const auto network = _showing->network.lock();
    if (!network) return;
    network->Later([ad = _showing->ad, value](EmbeddedAdNetwork&) {
        if (ad->_state != EmbeddedAdNetwork::RewardedAd::State::Destroyed) ad->OnAdPaid.Raise(value);
    });
}

std::shared_ptr<EmbeddedAdNetwork> EmbeddedAdNetwork::Create() {
    // The constructor is private, so make_shared cannot reach it. A shared_ptr is required because
    // Later relies on weak_from_this.
    return std::shared_ptr<EmbeddedAdNetwork>(new EmbeddedAdNetwork());
}

// Holds the network weakly, so pending work neither prolongs its life nor runs after it is gone.
// In that case the callbacks inside are dropped without an answer.
void EmbeddedAdNetwork::Later(std::function<void(EmbeddedAdNetwork&)> work, double seconds) {
    std::weak_ptr<EmbeddedAdNetwork> weak = weak_from_this();
    auto run = [weak, work = std::move(work)] {
        if (const auto self = weak.lock()) work(*self);
    };
    auto& loop = Loop::FrameLoop::Main();
    if (seconds <= 0.0) {
        loop.ScheduleNextFrame(std::move(run));
    } else {
        loop.ScheduleAfter(seconds, Loop::TimeBase::Unscaled, std::move(run));
    }
}

void EmbeddedAdNetwork::Initialize(std::function<void(std::optional<InitializationStatus>)> done) {
    Later([done = std::move(done)](EmbeddedAdNetwork& self) {
        // Read when the work runs, so a change made after the call but before that still counts.
        if (self._initializationFails) {
            Log::Error("[EmbeddedAdNetwork] : initialisation failed");
            if (done) done(std::nullopt);
            return;
        }
        self._initialized = true;
        if (done) done(InitializationStatus{{{ADAPTER_NAME, true}}});
    });
}

void EmbeddedAdNetwork::LoadRewardedAd(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    _loadRequests.push_back(adUnitId);
    // A hanging load is recorded but drops its callback, and it uses up neither a scripted error
    // nor a sequence number.
    if (_loadsHang) return;
    std::optional<LoadAdError> error;
    // The outcome is settled at the time of the call, so a network change during the delay does
    // not alter it. A scripted error comes first, then the empty id, then the connection.
    if (!_scriptedLoadErrors.empty()) {
        error = _scriptedLoadErrors.front();
        _scriptedLoadErrors.pop_front();
    } else if (adUnitId.empty()) {
        error = LoadAdError{LOAD_INVALID_REQUEST_CODE, DOMAIN_NAME, "Invalid request: the ad unit id is empty."};
    } else if (!Net::SimulatedNetwork::IsOnline()) {
        error = LoadAdError{LOAD_NETWORK_ERROR_CODE, DOMAIN_NAME, "Network error: no connection."};
    }
    // Failed loads take a number too: if the first load fails and the second succeeds, the second
    // ad's response id is "embedded-2".
    const std::string id = "embedded-" + std::to_string(++_sequence);
    Later(
        [adUnitId, id, error, done = std::move(done)](EmbeddedAdNetwork& self) {
            if (!done) return;
            if (error) {
                done(nullptr, error);
                return;
            }
            AdCreative creative{adUnitId, "Gather the flock!",
                                "A fresh meadow waits for your sheep. Watch to the end to earn your reward.",
                                AD_LENGTH_SECONDS};
            done(std::make_shared<RewardedAd>(self.weak_from_this(), ResponseInfo{id, adUnitId, ADAPTER_NAME},
                                              std::move(creative)),
                 std::nullopt);
        },
        _loadDelayMs / 1000.0);
}

void EmbeddedAdNetwork::Show(const std::shared_ptr<RewardedAd>& ad, std::function<void(const Reward&)> onReward) {
    const auto fail = [this, ad](AdError error) {
        Later([ad, error = std::move(error)](EmbeddedAdNetwork&) {
            if (ad->_state != RewardedAd::State::Destroyed) ad->OnAdFullScreenContentFailed.Raise(error);
        });
    };
    if (ad->_state != RewardedAd::State::Ready) {
        fail({AD_NOT_READY_CODE, DOMAIN_NAME, "The ad has already been shown or was destroyed."});
        return;
    }
    // Tested before the ad is marked Used, so an ad refused here stays Ready and can be shown
    // later. A scripted failure below comes after the mark and uses the ad up.
    if (_showing) {
        fail({ALREADY_OPEN_CODE, DOMAIN_NAME, "Another ad is already showing."});
        return;
    }
    ad->_state = RewardedAd::State::Used;
    if (!_scriptedShowErrors.empty()) {
        fail(_scriptedShowErrors.front());
        _scriptedShowErrors.pop_front();
        return;
    }
    auto showing = std::make_shared<AdPlayback::Showing>();
    showing->network = weak_from_this();
    showing->ad = ad;
    showing->onReward = std::move(onReward);
    // Taken before the ad opens, so a second Show in the same frame is already refused.
    _showing = showing;
    Later([showing](EmbeddedAdNetwork& self) {
        const auto& ad = showing->ad;
        if (ad->_state == RewardedAd::State::Destroyed || showing->ended) return;
        ad->OnAdFullScreenContentOpened.Raise();
        ad->OnAdImpressionRecorded.Raise();
        if (self._paidValue) ad->OnAdPaid.Raise(*self._paidValue);
        const AdPlayback playback(showing);
        if (self._presenter) {
            self._presenter(ad->_creative, playback);
            return;
        }
        // Without a presenter the ad earns its reward after its length, and Close waits for one
        // more piece of queued work. Its closed event is queued only then, so the reward callback,
        // queued earlier by Finish, comes before it.
        self.Later(
            [playback](EmbeddedAdNetwork& network) {
                playback.Finish();
                network.Later([playback](EmbeddedAdNetwork&) { playback.Close(); });
            },
            ad->_creative.LengthSeconds);
    });
}

void EmbeddedAdNetwork::Ended(const std::shared_ptr<AdPlayback::Showing>& showing) {
    // Compared first, so ending one showing cannot clear a different one that is current.
    if (_showing == showing) _showing.reset();
}

}  // namespace Engine::Sdk::Ads
