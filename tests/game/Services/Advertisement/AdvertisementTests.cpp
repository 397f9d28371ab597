/*
 * Plays rewarded ads from load to close on the embedded ad network and checks what the
 * advertisement service tells its caller, analytics and live-ops. The fixture drives a frame loop
 * by hand: Start initialises the service and waits out the first load, Show asks for an ad, and
 * the captured playback handle then acts as the viewer. Results arrive on later frames, so the
 * loop has to be advanced after each action before anything is checked. Scripted failures on the
 * network cover loading, showing and SDK start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/AdsEmbeddedNetwork.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Environment/Environment.h"
#include "game/GamePlay/GameFlowProvider/NotImplementedError.h"
#include "game/Services/Advertisement/Advertisement.h"
#include "game/Services/Advertisement/Platfoms/AddMobPlatform.h"
#include "game/Services/Advertisement/Platfoms/SecondaryAdvertisementPlatform.h"
#include "game/Services/Configs/Interfaces/IAdvertisementConfig.h"
#include "tests/game/Services/Analytics/NullAnalytics.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace {

namespace AdsNs = QuorvexGames::Ramfold::Services::Advertisement;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace Sdk = Engine::Sdk::Ads;
using AdsNs::FailReasons;
using Configs::Providers::LocalConfig::ScriptableData::AdvertisementPlatformEntry;
using Configs::Providers::LocalConfig::ScriptableData::AdvertisementPlatformEnum;
using EnvType = QuorvexGames::Ramfold::Environment::EnvironmentType;
using NotImplementedError = QuorvexGames::Ramfold::GamePlay::GameFlow::NotImplementedError;

// Hands out a reference to a public entry, so a test picks the platform by changing the entry
// before it initialises a service.
struct AdSettings final : Configs::IAdvertisementConfig {
    const AdvertisementPlatformEntry& Platform() const override { return entry; }
    AdvertisementPlatformEntry entry;
};

// Turns each call into one line, with " +" at the end when enrich is set, so order and arguments
// are compared together: "initiated Lobby +".
class AdAnalytics final : public RamfoldTests::NullAnalytics {
public:
    void AdInitiated(std::string_view source, bool enrich) override {
        calls.push_back("initiated " + std::string(source) + (enrich ? " +" : ""));
    }
    void AdCompleted(std::string_view source, bool enrich) override {
        calls.push_back("completed " + std::string(source) + (enrich ? " +" : ""));
    }
    std::vector<std::string> calls;
};

// Publishes an environment for the test's length; Prod afterwards, as the other tests expect.
class EnvironmentScope : public QuorvexGames::Ramfold::Environment::Environment {
public:
    explicit EnvironmentScope(EnvType type) : Environment(type, false, EnvType::Dev) { Publish(); }
    ~EnvironmentScope() override {
        Environment prod(EnvType::Prod, false);
        // The local object is gone when the destructor returns, and Forget waits for nothing, so
        // the publishing has to happen within the call itself.
        Engine::Tasks::Forget(prod.InitializeAsync());
    }

private:
    void Publish() { Engine::Tasks::Forget(InitializeAsync()); }
};

class AdvertisementTest : public ::testing::Test {
protected:
    AdvertisementTest() {
        settings->entry.Type = AdvertisementPlatformEnum::AddMob;
        // Returns the same settings object on each request, so a changed entry is what the next
        // service reads.
        configs->Provide<Configs::IAdvertisementConfig>([this](int) -> std::shared_ptr<Configs::IAdvertisementConfig> {
            return settings;
        });
        // Keeps the handle of the ad on screen. Tests finish, pay and close the ad through it;
        // until an ad is presented it is not open.
        network->SetPresenter([this](const Sdk::AdCreative&, Sdk::AdPlayback p) { playback = p; });
        QuorvexGames::Ramfold::DebugManager::EnableLogs = true;
    }
    ~AdvertisementTest() override { QuorvexGames::Ramfold::DebugManager::EnableLogs = _logsWere; }

    // Starts the service and lets the first ad load.
    void Start() {
        auto init = service->InitializeAsync();
        // Initialisation must complete within two frames. It does not wait for an ad, so it
        // succeeds even when the first load hangs or fails.
        _loop.AdvanceFrames(2);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        // Subscribed before the load delay has passed, so the first ready ad is the first status
        // recorded.
        status = service->RewardLoadedStatus().Subscribe([this](bool ready) { statuses.push_back(ready); });
        _loop.AdvanceTime(Sdk::EmbeddedAdNetwork::LOAD_DELAY_MS + 20);
    }
    // Records each callback as a line with its source. A failure also carries the reason as a
    // number, so "failed Lobby 2" means FAILED_TO_LOAD.
    void Show(const std::string& source = "Lobby") {
        service->ShowRewarded([this, source] { calls.push_back("watched " + source); }, source,
                              [this, source](FailReasons r) {
                                  calls.push_back("failed " + source + " " +
                                                  std::to_string(static_cast<int>(r)));
                              },
                              [this, source] { calls.push_back("closed " + source); });
        // Callbacks never run inside ShowRewarded itself; these frames deliver them and open the
        // ad.
        _loop.AdvanceFrames(2);
    }
    std::vector<std::string> WatchAds() const {
        std::vector<std::string> out;
        for (const auto& e : liveOps->events) {
            // Keeps watch_ad events alone. The JSON object writes its keys in alphabetical order,
            // so the expected texts can be compared as plain strings.
            if (e.name == "watch_ad") out.push_back(nlohmann::json(e.parameters).dump());
        }
        return out;
    }

    // Member initialisers run before the constructor body, so this holds the setting from before
    // the fixture turned logs on.
    bool _logsWere = QuorvexGames::Ramfold::DebugManager::EnableLogs;
    Engine::Loop::FrameLoop _loop{true};
    // Makes the loop above the current one before the network and the service are built, and is
    // destroyed before that loop.
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture log;
    std::shared_ptr<AdSettings> settings = std::make_shared<AdSettings>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<AdAnalytics> analytics = std::make_shared<AdAnalytics>();
    std::shared_ptr<ProgressionFakes::LiveOpsService> liveOps = std::make_shared<ProgressionFakes::LiveOpsService>();
    std::shared_ptr<Sdk::EmbeddedAdNetwork> network = Sdk::EmbeddedAdNetwork::Create();
    // Built from the four members above it, so it has to stay below them.
    std::shared_ptr<AdsNs::Advertisement> service =
        std::make_shared<AdsNs::Advertisement>(configs, analytics, liveOps, network);
    Sdk::AdPlayback playback;
    std::vector<bool> statuses;
    std::vector<std::string> calls;
    // Last in the fixture, so it is destroyed first, while the service and the list its handler
    // fills still exist.
    Engine::Reactive::Event<bool>::Subscription status;
};

TEST_F(AdvertisementTest, ARewardedAdIsLoadedShownRewardedAndReported) {
    Start();
    EXPECT_EQ(statuses, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("Reward status is changed => isActive = True"));
    EXPECT_TRUE(service->CanShowRewarded());  // the real state
    EXPECT_TRUE(network->RaisesAdEventsOnMainThread());
    EXPECT_EQ(network->LoadRequests(), std::vector<std::string>{"ramfold-android-rewarded"});

    Show();
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"initiated Lobby +"});
    ASSERT_TRUE(playback.IsOpen());
    // An ad on screen is used up: nothing can be shown again until the next one has loaded.
    EXPECT_FALSE(service->CanShowRewarded());

    playback.Finish();
    _loop.AdvanceFrames(3);
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"initiated Lobby +", "completed Lobby +"}));
    // No test call paid here: the network supplies 12500 USD by itself unless SetPaidValue turns
    // that off.
    EXPECT_EQ(WatchAds(),
              std::vector<std::string>{R"({"ad_icome_currency":"USD","ad_income":12500,"ad_type":"rewarded"})"});
    EXPECT_EQ(calls, std::vector<std::string>{"watched Lobby"});

    // The reward callback has already run by now. Closing adds "closed Lobby" and starts the next
    // load.
    playback.Close();
    _loop.AdvanceTime(Sdk::EmbeddedAdNetwork::LOAD_DELAY_MS + 40);
    EXPECT_EQ(calls, (std::vector<std::string>{"watched Lobby", "closed Lobby"}));
    EXPECT_EQ(network->LoadRequests().size(), 2U);  // the next ad
    // Ready after the first load, not ready once shown, ready again after the reload.
    EXPECT_EQ(statuses, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(service->CanShowRewarded());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AdvertisementTest, AShowThatFailsReportsTheMappedReasonAndLoadsTheNextAd) {
    struct Case {
        int code;
        FailReasons reason;
    };
    // Codes 0 to 3 have a reason of their own. Codes outside that range, here 7 and -1, become
    // Undefined.
    const std::vector<Case> cases = {{0, FailReasons::INTERNAL_ERROR},  {1, FailReasons::FAILED_TO_LOAD},
                                     {2, FailReasons::NOT_IN_TEST_MODE}, {3, FailReasons::ALREADY_OPEN},
                                     {7, FailReasons::Undefined},        {-1, FailReasons::Undefined}};
    Start();
    const auto platform = std::dynamic_pointer_cast<AdsNs::AddMobPlatform>(service->ActivePlatform());
    ASSERT_TRUE(platform);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        calls.clear();
        // Fails one show only, so it is set again for each case.
        network->FailNextShow({c.code, "d", "scripted"});
        Show();
        EXPECT_EQ(calls, std::vector<std::string>{"failed Lobby " + std::to_string(static_cast<int>(c.reason))});
        EXPECT_EQ(platform->LastFailReason(), c.reason);
        // A failed show uses up its ad too, so a new one needs the full load delay.
        _loop.AdvanceTime(Sdk::EmbeddedAdNetwork::LOAD_DELAY_MS + 20);
        EXPECT_TRUE(service->CanShowRewarded());  // reloaded
    }
    EXPECT_TRUE(WatchAds().empty());
    // One load from Start and one after each of the six failed shows make seven.
    EXPECT_EQ(network->LoadRequests().size(), cases.size() + 1);
}

TEST_F(AdvertisementTest, AShowWithoutAReadyAdCallsItsFailureCallback) {
    // The load now neither succeeds nor fails, which leaves the service initialised but without an
    // ad.
    network->SetLoadsHang(true);
    Start();
    EXPECT_FALSE(service->CanShowRewarded());
    Show();
    EXPECT_EQ(calls, std::vector<std::string>{"failed Lobby 2"});  // FAILED_TO_LOAD
    EXPECT_FALSE(playback.IsOpen());
    EXPECT_TRUE(WatchAds().empty());

    // Settings missing: no adapter at all.
    configs->Forget<Configs::IAdvertisementConfig>();
    auto bare = std::make_shared<AdsNs::Advertisement>(configs, analytics, liveOps, network);
    auto init = bare->InitializeAsync();
    _loop.AdvanceFrames(2);
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("[AdvertisementService] : Can not load settings config."));
    EXPECT_FALSE(bare->CanShowRewarded());
    calls.clear();
    // The watched and closed callbacks may be null; the failure is still reported, one frame
    // later.
    bare->ShowRewarded(nullptr, "Shop", [this](FailReasons r) { calls.push_back(std::to_string(static_cast<int>(r))); },
                       nullptr);
    EXPECT_TRUE(calls.empty());  // never inside the call
    _loop.AdvanceFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"1"});  // INTERNAL_ERROR
    EXPECT_TRUE(log.Contains("can't show rewarded ads "));
    // Must return without throwing although this service has no adapter.
    bare->LoadRewarded();  // nothing to load through
}

TEST_F(AdvertisementTest, AFailedLoadIsTriedAgainAfterAGrowingPause) {
    // Each call spoils one load, so the first three fail and the fourth succeeds.
    for (int i = 0; i < 3; ++i) network->FailNextLoad({3, "d", "No fill."});
    Start();  // the first load failed at 0.27 s
    const auto requests = [this] { return network->LoadRequests().size(); };
    EXPECT_EQ(requests(), 1U);
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : "));
    // Repeats at +2 s, then +4 s, then +8 s after each failure.
    for (const auto& [pause, count] : std::vector<std::pair<double, std::size_t>>{{2000, 2}, {4000, 3}, {8000, 4}}) {
        SCOPED_TRACE(pause);
        // In the first round, 1900 ms in there is still one request. The next 100 ms plus the load
        // delay bring the second request and its failure, about 20 ms before the round ends. That
        // small margin carries over, so the same sums fit the 4 s and 8 s rounds.
        _loop.AdvanceTime(pause - 100);
        EXPECT_EQ(requests(), count - 1);
        _loop.AdvanceTime(100 + Sdk::EmbeddedAdNetwork::LOAD_DELAY_MS);
        EXPECT_EQ(requests(), count);
    }
    EXPECT_TRUE(service->CanShowRewarded());
    const auto platform = std::dynamic_pointer_cast<AdsNs::AddMobPlatform>(service->ActivePlatform());
    // A successful load puts the pause back to its first value, so a later failure does not go on
    // from 16 s.
    EXPECT_EQ(platform->NextRetryDelaySeconds(), AdsNs::AddMobPlatform::RETRY_FIRST_DELAY_SECONDS);
    _loop.AdvanceTime(600000);
    EXPECT_EQ(requests(), 4U);  // a loaded ad stops the repeats
}

TEST_F(AdvertisementTest, TheIncomeOfOneAdIsNeverReportedWithTheNext) {
    // Stops the network from paying by itself, so the only incomes are those passed to Pay below.
    network->SetPaidValue(std::nullopt);
    Start();
    Show("Lobby");
    playback.Finish();
    _loop.AdvanceFrames(3);
    // The first report has gone out without an income. The 999 must be dropped, not kept for the
    // "Shop" ad.
    playback.Pay({999, "USD"});  // after the reward was reported
    _loop.AdvanceFrames(2);
    playback.Close();
    _loop.AdvanceTime(Sdk::EmbeddedAdNetwork::LOAD_DELAY_MS + 40);
    Show("Shop");
    // Paid before Finish, so the amount is known when the reward is reported and goes into that
    // event.
    playback.Pay({4200, "EUR"});
    playback.Finish();
    _loop.AdvanceFrames(3);
    EXPECT_EQ(WatchAds(), (std::vector<std::string>{
                              R"({"ad_type":"rewarded"})",
                              R"({"ad_icome_currency":"EUR","ad_income":4200,"ad_type":"rewarded"})"}));
}

TEST_F(AdvertisementTest, TwoShowsInARowKeepOnlyTheCallbacksOfTheSecond) {
    Start();
    service->ShowRewarded([this] { calls.push_back("watched 1"); }, "Lobby", nullptr,
                          [this] { calls.push_back("closed 1"); });
    // No frame passes between the two calls. The reward callback stays with the show that opened
    // the ad, hence "watched 1", while the close callback is replaced, so "closed 1" never runs.
    service->ShowRewarded([this] { calls.push_back("watched 2"); }, "Lobby",
                          [this](FailReasons) { calls.push_back("failed 2"); }, [this] { calls.push_back("closed 2"); });
    _loop.AdvanceFrames(2);
    playback.Finish();
    _loop.AdvanceFrames(3);
    playback.Close();
    _loop.AdvanceFrames(2);
    // The second found the ad already on screen; the ad's close runs its callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"failed 2", "watched 1", "closed 2"}));
}

TEST_F(AdvertisementTest, EveryPlatformTypeUsesTheGoogleAdapterWithTheEnvironmentsUnit) {
    struct Case {
        AdvertisementPlatformEnum type;
        EnvType environment;
        const char* unit;
    };
    // The type does not change the adapter, the environment changes the unit: None and Secondary
    // both load the Prod unit, and AddMob under Dev loads the test unit.
    const std::vector<Case> cases = {{AdvertisementPlatformEnum::None, EnvType::Prod, "ramfold-android-rewarded"},
                                     {AdvertisementPlatformEnum::Secondary, EnvType::Prod, "ramfold-android-rewarded"},
                                     {AdvertisementPlatformEnum::AddMob, EnvType::Dev, "embedded-test-rewarded"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Ends with each pass and puts Prod back before the next case publishes its own
        // environment.
        EnvironmentScope environment(c.environment);
        settings->entry.Type = c.type;
        // A new network for each case, so its request list holds this service's single load.
        auto fresh = Sdk::EmbeddedAdNetwork::Create();
        auto ads = std::make_shared<AdsNs::Advertisement>(configs, analytics, liveOps, fresh);
        auto init = ads->InitializeAsync();
        _loop.AdvanceTime(Sdk::EmbeddedAdNetwork::LOAD_DELAY_MS + 40);
        EXPECT_TRUE(std::dynamic_pointer_cast<AdsNs::AddMobPlatform>(ads->ActivePlatform()));
        EXPECT_EQ(fresh->LoadRequests(), std::vector<std::string>{c.unit});
        EXPECT_TRUE(ads->CanShowRewarded());
    }
}

TEST_F(AdvertisementTest, ASdkThatCannotStartLoadsNoAd) {
    // Set before Start. The service still initialises successfully, and the failure shows only in
    // the log and in the absence of loads.
    network->SetInitializationFails(true);
    Start();
    EXPECT_TRUE(log.Contains("Google Mobile Ads initialization failed."));
    EXPECT_TRUE(network->LoadRequests().empty());
    Show();
    EXPECT_EQ(calls, std::vector<std::string>{"failed Lobby 2"});
}

TEST_F(AdvertisementTest, InterstitialsAndBannersAreNotImplemented) {
    Start();
    // Built directly, since the service picks the AddMob adapter even for the Secondary type.
    AdsNs::SecondaryAdvertisementPlatform secondary("game", "unit");
    auto init = secondary.InitializeAsync();
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    // Hides the fixture's list of the same name. Each entry is a separate lambda, so one throw
    // does not keep the others from being tried, and the trace gives the index of the one that
    // fails.
    const std::vector<std::function<void()>> calls = {
        [&] { service->LoadInterstitial(); }, [&] { service->ShowInterstitial(nullptr); },
        [&] { service->LoadBanner(); },       [&] { service->ShowBanner(); },
        [&] { service->HideBanner(); },       [&] { service->ActivePlatform()->LoadBanner(); },
        [&] { secondary.LoadRewarded(); },    [&] { secondary.CanShowRewarded(); },
        [&] { secondary.ShowRewarded(std::function<void()>{}); }};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(calls[i](), NotImplementedError);
    }
    // A show through the adapter interface reaches its empty default.
    static_cast<AdsNs::IAdvertisementPlatform&>(secondary).ShowRewarded(nullptr, nullptr, nullptr);
}

}  // namespace
