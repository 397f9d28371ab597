/*
 * Drives the embedded ad network through initializing, loading and showing rewarded ads, on a
 * frame loop that the tests advance by hand. Calls into the network are answered later through
 * callbacks, so a test makes a call, moves the loop on and then compares what arrived. A loaded ad
 * is shown through a presenter, which receives a playback handle and uses it to finish, close or
 * fail the showing; with no presenter the network times the ad itself. The fixture turns ad events
 * and rewards into strings in one list, which lets tests check their order as well as their
 * number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Net/SimulatedNetwork.h"
#include "engine/Sdk/AdsEmbeddedNetwork.h"

namespace Engine::Sdk::Ads {
namespace {

class EmbeddedAdNetworkTest : public ::testing::Test {
protected:
    // The simulated network's online state is static, so a test that went offline would otherwise
    // affect the tests after it.
    ~EmbeddedAdNetworkTest() override { Net::SimulatedNetwork::Reset(); }

    // Loads one ad and records every event it raises.
    std::shared_ptr<IRewardedAd> Load(const std::string& unit = "unit") {
        std::shared_ptr<IRewardedAd> loaded;
        network->LoadRewardedAd(unit, {}, [&](std::shared_ptr<IRewardedAd> ad, std::optional<LoadAdError> error) {
            EXPECT_FALSE(error.has_value());
            loaded = std::move(ad);
        });
        // The callback writes to a local by reference, so the loop is moved 20 ms past the delay
        // here, before this method returns.
        _loop.AdvanceTime(EmbeddedAdNetwork::LOAD_DELAY_MS + 20);
        if (!loaded) return nullptr;
        // Subscriptions are appended, not replaced, so several loaded ads can be watched at once.
        // Their events share one list and carry no mark of which ad raised them.
        subscriptions.push_back(loaded->OnAdFullScreenContentOpened.Subscribe([this] { events.push_back("opened"); }));
        subscriptions.push_back(loaded->OnAdImpressionRecorded.Subscribe([this] { events.push_back("impression"); }));
        subscriptions.push_back(loaded->OnAdFullScreenContentClosed.Subscribe([this] { events.push_back("closed"); }));
        paid.push_back(loaded->OnAdPaid.Subscribe([this](AdValue v) {
            events.push_back("paid " + std::to_string(v.Value) + " " + v.CurrencyCode);
        }));
        failed.push_back(loaded->OnAdFullScreenContentFailed.Subscribe(
            [this](AdError e) { events.push_back("failed " + std::to_string(e.Code)); }));
        return loaded;
    }
    void Show(const std::shared_ptr<IRewardedAd>& ad) {
        // The reward arrives through the callback given to Show, not through an event, so it is
        // recorded here and not in Load.
        ad->Show([this](const Reward&) { events.push_back("reward"); });
    }

    Loop::FrameLoop _loop{true};
    Loop::ScopedCurrentLoop _current{_loop};
    Log::Capture _log;
    std::shared_ptr<EmbeddedAdNetwork> network = EmbeddedAdNetwork::Create();
    // Declared before the subscriptions, so that on destruction the callbacks writing to this list
    // go first.
    std::vector<std::string> events;
    std::vector<Reactive::Event<>::Subscription> subscriptions;
    std::vector<Reactive::Event<AdValue>::Subscription> paid;
    std::vector<Reactive::Event<AdError>::Subscription> failed;
};

TEST_F(EmbeddedAdNetworkTest, InitializationAnswersLaterWithAStatusOrNone) {
    std::vector<bool> answers;
    network->Initialize([&](std::optional<InitializationStatus> status) { answers.push_back(status.has_value()); });
    EXPECT_TRUE(answers.empty());  // never inside the call
    _loop.AdvanceFrames(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(network->IsInitialized());

    auto failing = EmbeddedAdNetwork::Create();
    failing->SetInitializationFails(true);
    failing->Initialize([&](std::optional<InitializationStatus> status) { answers.push_back(status.has_value()); });
    _loop.AdvanceFrames(1);
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(failing->IsInitialized());
}

TEST_F(EmbeddedAdNetworkTest, LoadsAnswerAfterTheirDelayWithAnAdOrAnError) {
    struct Case {
        const char* name;
        std::string unit;
        bool online;
        std::optional<LoadAdError> scripted;
        std::optional<int> errorCode;
    };
    const std::vector<Case> cases = {
        {"served", "unit", true, std::nullopt, std::nullopt},
        {"empty unit", "", true, std::nullopt, EmbeddedAdNetwork::LOAD_INVALID_REQUEST_CODE},
        {"offline", "unit", false, std::nullopt, EmbeddedAdNetwork::LOAD_NETWORK_ERROR_CODE},
        {"scripted", "unit", true, LoadAdError{EmbeddedAdNetwork::LOAD_NO_FILL_CODE, "d", "No fill."},
         EmbeddedAdNetwork::LOAD_NO_FILL_CODE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each row, so the offline row does not carry over into the scripted one after it.
        Net::SimulatedNetwork::SetOnline(c.online);
        if (c.scripted) network->FailNextLoad(*c.scripted);
        std::shared_ptr<IRewardedAd> ad;
        std::optional<LoadAdError> error;
        int answers = 0;
        network->LoadRewardedAd(c.unit, {}, [&](std::shared_ptr<IRewardedAd> a, std::optional<LoadAdError> e) {
            ++answers;
            ad = std::move(a);
            error = std::move(e);
        });
        // Stops 20 ms short of the delay, where no answer may have come. The next 40 ms end 20 ms
        // past it, where there must be exactly one.
        _loop.AdvanceTime(EmbeddedAdNetwork::LOAD_DELAY_MS - 20);
        EXPECT_EQ(answers, 0);
        _loop.AdvanceTime(40);
        ASSERT_EQ(answers, 1);
        EXPECT_EQ(ad != nullptr, !c.errorCode.has_value());
        // Maps "no error" to an empty optional, so served and failed rows share one comparison.
        EXPECT_EQ(error ? std::optional<int>(error->Code) : std::nullopt, c.errorCode);
        if (ad) {
            EXPECT_TRUE(ad->CanShowAd());
            EXPECT_NE(ad->GetResponseInfo().ToString().find(c.unit), std::string::npos);
        }
    }
    // Requests that ended in an error are recorded too, so all four rows count.
    EXPECT_EQ(network->LoadRequests().size(), cases.size());
}

TEST_F(EmbeddedAdNetworkTest, AHangingNetworkNeverAnswers) {
    network->SetLoadsHang(true);
    int answers = 0;
    network->LoadRewardedAd("unit", {}, [&](auto, auto) { ++answers; });
    _loop.AdvanceTime(60000);
    EXPECT_EQ(answers, 0);
}

TEST_F(EmbeddedAdNetworkTest, AShownAdPaysRewardsAndClosesThroughItsPresenter) {
    AdPlayback playback;
    std::optional<AdCreative> shown;
    // The presenter keeps a copy of the playback handle, which lets the test steer the showing
    // from outside. Both captured values are read after a frame has passed, since Show itself
    // raises nothing.
    network->SetPresenter([&](const AdCreative& creative, AdPlayback p) {
        shown = creative;
        playback = p;
    });
    network->SetPaidValue(AdValue{4200, "EUR"});
    auto ad = Load("unit-7");
    Show(ad);
    EXPECT_FALSE(ad->CanShowAd());  // an ad shows once
    EXPECT_TRUE(events.empty());
    _loop.AdvanceFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 4200 EUR"}));
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->AdUnitId, "unit-7");
    EXPECT_EQ(shown->LengthSeconds, EmbeddedAdNetwork::AD_LENGTH_SECONDS);
    EXPECT_TRUE(network->IsShowing());

    // Repeated calls on the handle must change nothing: two finishes give one reward and two
    // closes give one closed event.
    playback.Finish();
    playback.Finish();  // rewarded once
    playback.Close();
    playback.Close();
    playback.Fail({0, "", ""});  // after the end: nothing
    EXPECT_FALSE(playback.IsOpen());
    _loop.AdvanceFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 4200 EUR", "reward", "closed"}));
    EXPECT_FALSE(network->IsShowing());
}

TEST_F(EmbeddedAdNetworkTest, ClosingBeforeTheEndEarnsNoReward) {
    AdPlayback playback;
    network->SetPresenter([&](const AdCreative&, AdPlayback p) { playback = p; });
    // With no paid value the paid event is left out, so the list goes from impression straight to
    // closed.
    network->SetPaidValue(std::nullopt);
    // The test keeps no pointer to this ad, so the showing has to go on without the caller holding
    // it.
    Show(Load());
    _loop.AdvanceFrames(1);
    playback.Close();
    // Finishing after the close comes too late to earn the reward.
    playback.Finish();
    _loop.AdvanceFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "closed"}));
}

TEST_F(EmbeddedAdNetworkTest, WithoutAPresenterTheAdPlaysOutOnTheClock) {
    Show(Load());
    // Ends 100 ms before the ad's length, when just the three opening events have been raised. The
    // next 200 ms carry it 100 ms past the end, where the reward must come before the close.
    _loop.AdvanceTime(EmbeddedAdNetwork::AD_LENGTH_SECONDS * 1000.0 - 100);
    EXPECT_EQ(events.size(), 3U);  // opened, impression, paid
    _loop.AdvanceTime(200);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(events[events.size() - 2], "reward");
}

TEST_F(EmbeddedAdNetworkTest, ShowsThatCannotOpenFailWithTheirCode) {
    AdPlayback playback;
    network->SetPresenter([&](const AdCreative&, AdPlayback p) { playback = p; });
    auto first = Load();
    auto second = Load();
    auto third = Load();
    Show(first);
    _loop.AdvanceFrames(1);
    Show(first);   // shown already
    Show(second);  // another ad is on screen
    _loop.AdvanceFrames(1);
    // Three events come from the first ad opening, with the default paid value because this test
    // sets none. The two failures follow in call order: the ad already used, then the one blocked
    // by the ad on screen.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 12500 USD",
                                                "failed " + std::to_string(EmbeddedAdNetwork::AD_NOT_READY_CODE),
                                                "failed " + std::to_string(EmbeddedAdNetwork::ALREADY_OPEN_CODE)}));
    EXPECT_TRUE(second->CanShowAd());  // still usable once the screen is free
    playback.Close();
    _loop.AdvanceFrames(1);

    events.clear();
    // The scripted failure is taken by the second ad, which is shown first. The third is destroyed
    // before its Show and adds nothing to the list.
    network->FailNextShow({7, "d", "Something else."});
    Show(second);
    third->Destroy();
    Show(third);  // a destroyed ad raises nothing
    _loop.AdvanceFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"failed 7"});
    EXPECT_FALSE(network->IsShowing());
}

TEST_F(EmbeddedAdNetworkTest, APresenterThatCannotShowFailsTheShowing) {
    // The showing is failed from inside the presenter's own call, before the presenter has
    // returned to the network.
    network->SetPresenter([](const AdCreative&, AdPlayback p) { p.Fail({EmbeddedAdNetwork::INTERNAL_ERROR_CODE, "", ""}); });
    Show(Load());
    _loop.AdvanceFrames(3);
    EXPECT_EQ(events.back(), "failed 0");
    EXPECT_FALSE(network->IsShowing());
}

}  // namespace
}  // namespace Engine::Sdk::Ads
