/*
 * Checks the event name and parameters FirebaseSource logs for its operations, and how its start
 * behaves when the SDK is ready, fails or stays silent. The usual path is StartSdk, then One,
 * which runs a single call and returns the logged event as a name and a rendered parameter string.
 * Parameters are compared in sending order, with the player entries first where they are present.
 * FirebaseSDK and Engine::Sdk::Analytics hold static state, so the fixture resets both around each
 * test. Time passes only when a test advances the frame loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Analytics.h"
#include "engine/Tasks/Tasks.h"
#include "game/Services/Analytics/FirebaseSDK.h"
#include "game/Services/Analytics/Sources/FirebaseSource.h"
#include "tests/game/Services/Analytics/Sources/SourceFakes.h"

namespace QuorvexGames::Ramfold::Services::Analytics {
namespace {

using Configs::PriceType;
using Configs::RewardTypeId;
using Testing::Describe;
using Testing::FIREBASE_COMMON;
using Testing::MakeReward;
using User::BalanceChangeReason;

class FirebaseSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Sdk::Analytics::ResetForTests();
        FirebaseSDK::ResetForTests();
    }
    void TearDown() override {
        FirebaseSDK::ResetForTests();
        Engine::Sdk::Analytics::ResetForTests();
    }

    // Init does not finish the start by itself: the loop has to run before IsInited is checked,
    // and two frames are enough with the default dependency check. Tests that expect events call
    // this first, because the source sends nothing while the SDK is not ready. The function
    // returns void because ASSERT_TRUE requires it.
    void StartSdk() {
        FirebaseSDK::Init();
        _loop.AdvanceFrames(2);
        ASSERT_TRUE(FirebaseSDK::IsInited());
    }

    // Name and parameters of the one event `send` logged.
    std::pair<std::string, std::string> One(const std::function<void(FirebaseSource&)>& send) {
        // Drops events from earlier calls, so that one started SDK can serve a whole table of
        // cases.
        Engine::Sdk::Analytics::ClearLoggedEvents();
        send(source);
        const auto events = Engine::Sdk::Analytics::LoggedEvents();
        if (events.size() != 1) return {"<" + std::to_string(events.size()) + " events>", ""};
        return {events[0].Name, Describe(events[0].Parameters)};
    }

    // Declaration order matters: _current refers to _loop, so the loop must be built before it and
    // destroyed after it. The source comes last and is therefore created while this loop is
    // already the current one.
    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    FirebaseSource source{std::make_shared<Testing::PlayerListener>()};
};

// An empty argument gives the player entries alone, without a trailing "; ". The inner parentheses
// are needed: FIREBASE_COMMON and "; " are both plain character pointers, which cannot be added,
// so "; " has to join the std::string first.
std::string Common(const std::string& own) { return own.empty() ? FIREBASE_COMMON : FIREBASE_COMMON + ("; " + own); }

TEST_F(FirebaseSourceTest, EveryOperationSendsItsEventNameAndParameters) {
    StartSdk();
    // Longer than the 40 characters a step name may keep: 55 go in and 40 are expected, while the
    // 12 of step12 pass unchanged.
    const std::string step55(55, 's');
    const std::string step12 = "TutorialStep";
    // Two rewards of the same type stay two parameters, "Coins:int=100; Coins:int=50", in the
    // order given. They are not added up to 150, and the second does not replace the first.
    const FirebaseSource::BoughtItems coins{MakeReward(RewardTypeId::Coins, 100), MakeReward(RewardTypeId::Coins, 50)};
    // The zero is deliberate input: a booster the player has none of is still sent, as
    // "MowMentum:int=0". An empty balance, as in the slot cases, adds no parameters.
    const FirebaseSource::BoostersBalance balance{{"BladeRunner", 2}, {"MowMentum", 0}};
    struct Case {
        const char* what;
        std::function<void(FirebaseSource&)> send;
        const char* event;
        std::string params;
    };
    // Where a call ends in a flag, true puts the player entries in front and false leaves them
    // out. Calls without one have a fixed choice: TutorialCompleted sends them, UserLevelUp does
    // not. Letter case is part of the expectation and differs by parameter: BalanceChanged sends
    // GameWon as "gamewon" but keeps "End_Game" as it is. The lambdas that capture by reference
    // use the locals above, which outlive the table.
    const std::vector<Case> cases{
        {"step name cut to 40", [&](auto& s) { s.TutorialStepStarted(step55, 3); }, "tutorial_step_started",
         Common("step_name:text=" + std::string(40, 's') + "; step_id:int=3")},
        {"short step name whole", [&](auto& s) { s.TutorialStepEnded(step12, 4, 2.5F); }, "tutorial_step_completed",
         Common("step_name:text=TutorialStep; step_id:int=4; duration_seconds:num=2.5")},
        {"tutorial completed", [](auto& s) { s.TutorialCompleted(); }, "full_tutorial_completed", Common("")},
        {"impression lower-cased, no common", [](auto& s) { s.Impression("VS_Screen", "Lobby", false); }, "impression",
         "shown_object:text=vs_screen; source:text=lobby"},
        {"click with common", [](auto& s) { s.Click("PlayButton", "Lobby", true); }, "click",
         Common("clicked_object:text=playbutton; source:text=lobby")},
        {"failed real-money purchase",
         [&](auto& s) {
             // Bought items come before the fixed parameters. The currency and source are
             // lower-cased, whereas the transaction id and failure reason keep their case. In the
             // successful case below, the empty id and reason are still sent, as keys with empty
             // text.
             s.RealMoneyPurchase("coins_pack", coins, 1.5F, false, "Shop", PriceType::Dollar, "tx-1", "UserCancelled",
                                 false);
         },
         "purchase_rm",
         "Coins:int=100; Coins:int=50; product_id:text=coins_pack; currency:text=dollar; price:num=1.5; "
         "is_successful:text=false; source:text=shop; transaction_id:text=tx-1; failure_reason:text=UserCancelled"},
        {"successful real-money purchase",
         [&](auto& s) { s.RealMoneyPurchase("p", {}, 0.5F, true, "Shop", PriceType::Dollar, "", "", false); },
         "purchase_rm",
         "product_id:text=p; currency:text=dollar; price:num=0.5; is_successful:text=true; source:text=shop; "
         "transaction_id:text=; failure_reason:text="},
        {"purchase attempt", [&](auto& s) { s.PurchaseAttempt("p", coins, 2.0F, "Shop", PriceType::Dollar, false); },
         "purchase_attempt",
         "Coins:int=100; Coins:int=50; product_id:text=p; price:num=2; currency:text=dollar; source:text=shop"},
        // A shop booster bought for coins sends both of these.
        {"coin purchase, currency not sent",
         [&](auto& s) {
             // PriceType::Coins goes in but no currency parameter comes out; the price and the
             // item remain. The booster call after it logs the same event name with other keys,
             // and keeps "Shop" capitalised where this one sends "shop".
             s.InGameCurrencyPurchase("booster_blade", PriceType::Coins, {MakeReward(RewardTypeId::BoosterBladeRunner, 1)},
                                      "Shop", 300.0F, true);
         },
         "purchase_ig",
         Common("BoosterBladeRunner:int=1; product_id:text=booster_blade; price:num=300; source:text=shop")},
        {"booster coin purchase", [](auto& s) { s.BoosterInGameCurrencyPurchase("BoosterBladeRunner", 1, "Shop"); },
         "purchase_ig", Common("rewardType:text=BoosterBladeRunner; rewardAmount:int=1; source:text=Shop")},
        {"booster money purchase", [](auto& s) { s.BoosterRealMoneyPurchase("BoosterMowMentum", 3, "Shop"); },
         "purchase_rm", Common("rewardType:text=BoosterMowMentum; rewardAmount:int=3; source:text=Shop")},
        {"settings toggled", [](auto& s) { s.SettingsToggled("Music", false, false); }, "SettingsToggled",
         "setting:text=Music; new_value:text=False"},
        {"settings shown", [](auto& s) { s.SettingsPopUpShown("Game", false); }, "SettingsPopupShown",
         "source:text=Game"},
        {"pre-game screen keys as the pipeline reads them",
         [&](auto& s) { s.PreGameScreenShown(2, 3, balance, false); }, "PreGameScreenShown",
         "booster_id:int=2; slot:int=3; BladeRunner:int=2; MowMentum:int=0"},
        {"booster selected", [&](auto& s) { s.BoosterSelected("BladeRunner", 1, balance, false); }, "BoosterSelected",
         "booster_id:text=BladeRunner; slot:int=1; BladeRunner:int=2; MowMentum:int=0"},
        {"booster refilled", [](auto& s) { s.BoosterRefilled("MowMentum", 2, 400, false); }, "PlayButtonClicked",
         "booster_id:text=MowMentum; amount_bought:int=2; coins_paid:int=400"},
        {"not enough coins", [](auto& s) { s.NotEnoughCoinsForBooster("MowMentum", 2, 900, false); },
         "NotEnoughCoinsForBooster", "booster_id:text=MowMentum; amount_bought:int=2; required_coins:int=900"},
        {"booster removed", [&](auto& s) { s.BoosterRemovedFromSlot("BladeRunner", 0, {}, false); },
         "BoosterRemovedFromSlot", "booster_id:text=BladeRunner; slot:int=0"},
        {"slot limit", [&](auto& s) { s.BoosterSlotLimitReached("BladeRunner", 1, {}, false); },
         "BoosterSlotLimitReached", "booster_id:text=BladeRunner; slot:int=1"},
        {"back", [](auto& s) { s.BackButtonClicked(); }, "BackButtonClicked", Common("")},
        {"shuffle", [](auto& s) { s.ShuffleClicked(); }, "ShuffleClicked", Common("")},
        {"sheep won in a match",
         [](auto& s) { s.BalanceChanged(RewardTypeId::Sheep, 4, 9, BalanceChangeReason::GameWon, "End_Game", false); },
         "balance_change",
         "currency:text=sheep; added_amount:int=4; new_value:int=9; reason:text=gamewon; source:text=End_Game"},
        {"ad initiated", [](auto& s) { s.AdInitiated("Not_Enough_Sheep", false); }, "ad_initiated",
         "source:text=not_enough_sheep"},
        {"ad completed", [](auto& s) { s.AdCompleted("Shop", false); }, "ad_completed", "source:text=shop"},
        {"no connection closed", [](auto& s) { s.InternetPopupClosed(12.5); }, "no_connection_closed",
         Common("duration_seconds:num=12.5")},
        {"level up, never common", [](auto& s) { s.UserLevelUp(); }, "level_up", ""},
        {"lobby entered", [](auto& s) { s.LobbyEntered("u-1", NetworkReachability::ReachableViaLocalAreaNetwork, false); },
         "PlayButtonClicked", "player_id:text=u-1; connection_type:text=ReachableViaLocalAreaNetwork"},
        {"progress viewed", [](auto& s) { s.ProgressViewed(4, 10, false); }, "PlayButtonClicked",
         "current_stars_amount:int=4; stars_required:text=10"},
        {"play clicked", [](auto& s) { s.PlayButtonClicked(3, true, false); }, "PlayButtonClicked",
         "sheep_cost:int=3; has_enough_sheep:text=True"},
        {"sheep amount", [](auto& s) { s.SheepAmountChanged(12, BalanceChangeReason::ByTimer, 50, false); },
         "SheepAmountChanged", "max_flock_size:int=12; change_source:text=ByTimer; sheep_price_coins:int=50"},
        {"content unlock",
         [](auto& s) {
             // The listed types become numbered keys counted from 1, so two entries give
             // content_type_1 and content_type_2 in list order.
             s.ContentUnlockPopupShown({Configs::UnlockContentType::GiftBooster, Configs::UnlockContentType::GiftCoins},
                                       5, false);
         },
         "ContentUnlockPopupShown", "stars_spent:int=5; content_type_1:text=GiftBooster; content_type_2:text=GiftCoins"},
        {"not enough sheep shown", [](auto& s) { s.NotEnoughSheepPopupShown(2, false); }, "NotEnoughSheepPopupShown",
         "sheep_shortfall:int=2"},
        {"not enough sheep action",
         [](auto& s) { s.NotEnoughSheepPopupAction(2, NotEnoughSheepActions::WatchAd, false, false); },
         "NotEnoughSheepPopupAction", "sheep_shortfall:int=2; action_taken:text=WatchAd; is_successful:text=False"},
        {"coin balance", [](auto& s) { s.CoinBalanceClicked(true); }, "CoinBalanceClicked", Common("")},
        {"ad watch initiated", [](auto& s) { s.AdWatchInitiated("Shop", false); }, "AdWatchInitiated",
         "source:text=Shop"},
    };
    // The trace adds the case description to a failure, since the assertion line is the same for
    // all cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [event, params] = One(c.send);
        EXPECT_EQ(event, c.event);
        EXPECT_EQ(params, c.params);
    }
}

TEST_F(FirebaseSourceTest, MatchResultSendsOnlyTheBoosterGroupsWithACap) {
    StartSdk();
    // The nine numbers before the final flag are three booster groups of used, available and cap:
    // 1, 2, 3, then 0, 5, 0, then 2, 1, 1. The middle group has a cap of 0, so it is left out
    // although 5 are available. The others are sent whole. Sending order also differs from
    // argument order: 20 is free_tiles and 6 is required_sheep, yet required_sheep comes first.
    const auto [event, params] = One([](FirebaseSource& s) {
        s.GameEnded(true, 20, 6, 36, 10, 2, 4, 15, 9, "bot-7", 95, 3, 120, 3, "m-1", false, true, 1, 2, 3, 0, 5, 0, 2,
                    1, 1, false);
    });
    EXPECT_EQ(event, "endgame");
    EXPECT_EQ(params,
              "required_sheep:int=6; free_tiles:int=20; total_tiles:int=36; is_win:text=True; "
              "sheep_balance_start:int=10; sheep_balance_lost:int=2; surviving_sheep:int=4; moves:int=15; "
              "hitting_moves:int=9; opponent_id:text=bot-7; duration:int=95; formations:int=3; coins_gained:int=120; "
              "stars_awarded:int=3; match_id:text=m-1; is_first_turn_start:text=False; "
              "is_game_start_callout:text=True; trimmer_strike_booster_used:int=1; "
              "trimmer_strike_booster_available:int=2; trimmer_strike_booster_cap:int=3; "
              "mowmentum_booster_used:int=2; mowmentum_booster_available:int=1; mowmentum_booster_cap:int=1");
}

TEST_F(FirebaseSourceTest, LevelOperationsAreNotImplemented) {
    // With the SDK ready, the empty event list at the end shows that the calls throw before
    // logging, not that a closed SDK swallowed them.
    StartSdk();
    EXPECT_THROW(source.StartLevel("1"), std::logic_error);
    EXPECT_THROW(source.FinishLevel("1"), std::logic_error);
    EXPECT_THROW(source.ProgressLevel("1", 0.5F), std::logic_error);
    EXPECT_THROW(source.SkipLevel("1"), std::logic_error);
    EXPECT_TRUE(Engine::Sdk::Analytics::LoggedEvents().empty());
}

bool Finished(const Engine::Tasks::Task<void>& task) { return task.IsCompleted(); }

// Init ends when the SDK is ready, at once when it failed, and at its own limit when it never
// answers; each time the SDK is not ready, one error line, and nothing is sent.
TEST_F(FirebaseSourceTest, StartNeverWaitsForeverForTheSdk) {
    struct Case {
        const char* what;
        std::function<void()> hook;
        // The frame by which Init is due to end. The test checks that it is unfinished one frame
        // earlier and finished one frame later. For the silent SDK it is derived from
        // START_LIMIT_MS, multiplying before dividing so that whole-number division loses no more
        // than a part of a frame: a limit of 2000 ms would give 120.
        int framesToEnd;  // at 60 frames a second
        bool ready;
    };
    const std::vector<Case> cases{
        {"ready after 10 frames", [] { Engine::Sdk::Analytics::SetDependencyCheckDelayFramesForTests(10); }, 10, true},
        {"failed", [] {
             Engine::Sdk::Analytics::SetDependencyCheckResultForTests(Engine::Sdk::DependencyStatus::UnavailableMissing);
         }, 1, false},
        {"never answers", [] { Engine::Sdk::Analytics::SetDependencyCheckNeverAnswersForTests(true); },
         FirebaseSource::START_LIMIT_MS * 60 / 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh SDK, as the previous one left it ready, failed or silent. The
        // hook goes between the resets and FirebaseSDK::Init, so that it is in place when the
        // dependency check starts.
        Engine::Sdk::Analytics::ResetForTests();
        FirebaseSDK::ResetForTests();
        c.hook();
        FirebaseSDK::Init();
        // A new capture for each row keeps the error counts separate. It opens after
        // FirebaseSDK::Init, so it covers the source's own start and the sends that follow.
        Engine::Log::Capture log;
        auto init = source.Init();
        // For the row of 10 frames this runs 9 and expects Init to be pending, then 2 more and
        // expects it to be done. For the failed row it runs none, so even a failure is not
        // reported before a frame has passed.
        _loop.AdvanceFrames(c.framesToEnd - 1);
        EXPECT_FALSE(Finished(init));
        _loop.AdvanceFrames(2);
        EXPECT_TRUE(Finished(init));
        // Two sends follow in each row: both are logged when the SDK is ready, and neither
        // otherwise. Since one error line is the total allowed below, dropped sends must not log
        // errors of their own.
        source.Click("Play", "Lobby", true);
        source.TutorialCompleted();
        EXPECT_EQ(Engine::Sdk::Analytics::LoggedEvents().size(), c.ready ? 2U : 0U);
        std::size_t sourceErrors = 0;
        // Only lines naming FirebaseSource count, so errors the SDK layer logs about the same
        // failure do not disturb the total.
        for (const auto& e : log.Errors()) sourceErrors += e.find("FirebaseSource") != std::string::npos ? 1 : 0;
        EXPECT_EQ(sourceErrors, c.ready ? 0U : 1U);
    }
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Analytics
