/*
 * Plays whole match endings through the game-over popup and checks what reaches the wallets, the
 * pending rewards, analytics, live-ops and the view. A test builds the popup with Make, describes
 * the match with Result, shows the popup, and may then press a button or perform the pending
 * rewards. Surviving sheep are paid during the showing, while coins and stars wait in the reward
 * service until they are performed, so the same wallet is checked at different moments. The fakes
 * go on recording from one showing to the next, so a test that compares a list again empties it
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/EnergyReward.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"
#include "tests/game/MVC_UI/Popups/GameOver/GameOverFixture.h"

namespace {

using namespace RamfoldTests::GameOver;
using ButtonType = Popups::GameOverView::ButtonType;
using Services::Rewards::RewardTypes::CoinsReward;
using Services::Rewards::RewardTypes::EnergyReward;
using Services::Rewards::RewardTypes::StarsReward;
using Services::User::BalanceChangeReason;
using Strings = std::vector<std::string>;

// Adds names for the report's numbers and short readers of the popup's state to the shared
// fixture.
struct GameOverTest : ::testing::Test, GameOverFixture {
    // Indexes into GameEndedReport::numbers.
    enum { FreeTiles, RequiredSheep, TotalTiles, SheepBalanceStart, SheepLost, Survivors, Moves, Hits, Duration,
           // The enumerators are positions, so a number inserted into the report shifts every name
           // after it. The booster figures start at 12 and take three places per booster, which
           // puts booster 1 at 15.
           Formations, CoinsGained, Stars, Booster0Used };

    // Dereferences the view, so it may be used only after a Make that built one, not after
    // Make(false).
    Popups::GameOverView& View() { return *gameOver->View(); }
    bool Active(Engine::Scene::Node& node) const { return node.ActiveSelf(); }
    bool Active(Engine::UI::Button* button) const { return button->GetNode().ActiveSelf(); }
    // Moves all the tutorial fields together so that they agree: a running tutorial stands at step
    // 3 of 14, a finished one at 15, just past the last step.
    void TutorialRunning(bool running) {
        auto tutorial = Profile()->Tutorial();
        tutorial->SetIsFeatureActive(running);
        tutorial->SetIsInProgress(running);
        tutorial->SetTutorialMaxStepId(14);
        tutorial->SetStepId(running ? 3 : 15);
    }
};

// A won match: the survivors are back in the flock at once, the coins and stars wait for the
// menu, and the result is reported to analytics before the live-ops event.
TEST_F(GameOverTest, AWinReturnsTheSurvivorsQueuesCoinsAndStarsAndReportsTheMatch) {
    // The player starts with 10 sheep and 100 coins; the amounts expected below build on these.
    Make();
    // The arguments are won, free tiles left, free tiles in all, and surviving sheep. The match
    // needed 7 sheep, so 5 survivors mean 2 lost.
    Result(true, 5, 10, 5);
    clock->now.Ticks += 125 * Services::User::Data::DateTime::TICKS_PER_SECOND;  // 2 min 5 s after the start
    // Three different values for one booster show in the report both that the right booster was
    // read and that its figures kept their order.
    boosters->BoosterGameStatistics[1] = {2, 3, 4};
    ShowFromMatchEnd();

    EXPECT_TRUE(Shown());
    EXPECT_EQ(analytics->impressions.back(), (RamfoldTests::NullAnalytics::Shown{"End_Game", "Not_Set", true}));
    EXPECT_EQ(calls.entries, (Strings{"Settings Hide", "GameEnded", "PublishEvent game_played"}));

    // The flock at once, reported with what arrived.
    EXPECT_EQ(Flock(), 15);
    ASSERT_EQ(currency.size(), 1U);
    EXPECT_EQ(currency[0].RewardTypeId, Configs::RewardTypeId::Sheep);
    EXPECT_EQ(currency[0].AddedAmount, 5);
    EXPECT_EQ(currency[0].Reason, BalanceChangeReason::GameWon);
    EXPECT_EQ(currency[0].Source, "End_Game");
    EXPECT_TRUE(Profile()->LocalPushNotificationData()->IsNeedAskPermissionThisAppSession());

    // Coins of 50 + 5 x 10 and two stars (half the free tiles left), pending, nothing applied yet.
    const auto& pending = rewards->GetRewards();
    // Coins come first and stars second, and the checks below rely on that order.
    ASSERT_EQ(pending.size(), 2U);
    EXPECT_NE(dynamic_cast<const CoinsReward*>(pending[0].get()), nullptr);
    EXPECT_EQ(pending[0]->Amount(), 100);
    EXPECT_NE(dynamic_cast<const StarsReward*>(pending[1].get()), nullptr);
    EXPECT_EQ(pending[1]->Amount(), 2);
    // Still the starting balance, because a pending reward has not touched the wallet.
    EXPECT_EQ(Coins(), 100);

    const auto& model = *gameOver->Model();
    EXPECT_TRUE(model.IsWin());
    // This flag is true when no tutorial is running, the reverse of what its name suggests; the
    // collecting test checks it in both states.
    EXPECT_TRUE(model.IsTutorialActive());
    EXPECT_EQ(model.StarsCount(), 2);
    ASSERT_TRUE(model.Rewards());
    ASSERT_EQ(model.Rewards()->size(), 1U);  // the stars have no row
    EXPECT_EQ((*model.Rewards())[0].Amount(), 100);
    EXPECT_TRUE((*model.Rewards())[0].RewardSprite().SourceTexture);

    ASSERT_EQ(analytics->ended.size(), 1U);
    const auto& report = analytics->ended[0];
    EXPECT_TRUE(report.isWin);
    // The start balance of 17 is the 15 sheep now in the flock plus the 2 lost, so it is worked
    // back from the flock after the payment. 125 is the clock step in seconds, 100 and 2 are the
    // pending coins and stars, and 2, 3, 4 at indexes 15 to 17 are the figures given to booster 1.
    EXPECT_EQ(report.numbers, (std::vector<int>{10, 7, 17, 17, 2, 5, 12, 5, 125, 3, 100, 2, 0, 0, 0, 2, 3, 4, 0, 0, 0}));
    EXPECT_EQ(report.opponentId, "EasyBot");
    // A UUID in text form has 36 characters, and the character at index 14 is its version digit, 4
    // for a random one.
    EXPECT_EQ(report.matchId.size(), 36U);
    EXPECT_EQ(report.matchId[14], '4');
    EXPECT_FALSE(report.didPlayerStart);
    EXPECT_TRUE(report.wasStartCalloutShown);
    EXPECT_TRUE(report.enrich);

    ASSERT_EQ(liveOps->events.size(), 1U);
    const auto& data = liveOps->events[0].parameters;
    EXPECT_EQ(data.at("is_win"), true);
    // A separate figure from the report's Moves, which is 12 for the same match.
    EXPECT_EQ(data.at("turns_count"), 9);
    EXPECT_EQ(data.at("sheep_lost"), 2);
    EXPECT_EQ(data.at("stars_gained"), 2);

    // The view: win objects, the collect button, one coins row, two stars; the ad offers stay hidden.
    for (auto* node : View().WinStateObjects()) EXPECT_TRUE(Active(*node));
    for (auto* node : View().LoseStateObjects()) EXPECT_FALSE(Active(*node));
    EXPECT_TRUE(Active(View().CollectButton()));
    EXPECT_FALSE(Active(View().OkButton()));
    EXPECT_FALSE(Active(View().AdsCoinsButton()));
    EXPECT_FALSE(Active(View().AdsSheepButton()));
    ASSERT_EQ(View().RewardItems().size(), 1U);
    EXPECT_EQ(View().RewardItems()[0]->GetNode().Find("Amount")->GetComponent<Engine::UI::Text>()->GetText(), "100");
    EXPECT_EQ(StarsShown(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(View().CollectButtonText()->GetText(), "Collect");
    EXPECT_EQ(View().AdCoinsMultiplierText()->GetText(), "x3");
    EXPECT_EQ(View().SheepPerAdText()->GetText(), "x4");
    EXPECT_EQ(View().AdsCoinsButton()->GetNode().GetComponent<Engine::UI::Image>()->SpriteKey, "buttons/button_green");
    // The sheep offer's button is purple after a win and red after a loss, so the colour is chosen
    // at each showing even though the button stays hidden.
    EXPECT_EQ(View().AdsSheepButton()->GetNode().GetComponent<Engine::UI::Image>()->SpriteKey, "buttons/button_purple");

    // The menu performs them later: coins are reported once they are in the wallet.
    View().CollectButton()->Press();
    // Drops the sheep entry from the showing, so the single entry expected below can only come
    // from performing the coins.
    currency.clear();
    rewards->PerformRewardsWithoutAnimation();
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(levels->gainedStars, (std::vector<int>{2}));
    ASSERT_EQ(currency.size(), 1U);
    EXPECT_EQ(currency[0].RewardTypeId, Configs::RewardTypeId::Coins);
    EXPECT_EQ(currency[0].AddedAmount, 100);
    EXPECT_EQ(currency[0].NewAmount, 200);
    EXPECT_EQ(currency[0].Reason, BalanceChangeReason::GameWon);
}

// ratio = free tiles left / free tiles; strictly below a limit earns the lower count.
TEST_F(GameOverTest, StarsFollowTheLimitsOrTheDefaultsAndANanRatioEarnsThree) {
    struct Case {
        int left;
        int total;
        std::optional<std::pair<float, float>> limits;
        int stars;
    };
    // The defaults switch between 31 and 32 percent and between 64 and 65 percent. With limits 0.5
    // and 0.8, 49/100 earns one star, while 50/100 sits on the limit, is not below it and earns
    // two. 0/0 is NaN, for which every less-than test is false, and 4/0 is infinite, so neither
    // falls below a limit and both end at three.
    const Case cases[] = {
        {0, 10, std::nullopt, 1},   {31, 100, std::nullopt, 1}, {32, 100, std::nullopt, 2},
        {64, 100, std::nullopt, 2}, {65, 100, std::nullopt, 3}, {10, 10, std::nullopt, 3},
        {0, 0, std::nullopt, 3},    {4, 0, std::nullopt, 3},    {49, 100, std::pair{0.5F, 0.8F}, 1},
        {50, 100, std::pair{0.5F, 0.8F}, 2}, {80, 100, std::pair{0.5F, 0.8F}, 3},
        {0, 0, std::pair{0.5F, 0.8F}, 3},
    };
    Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "/" + std::to_string(c.total) + (c.limits ? " configured" : " defaults"));
        // Null stands for a level without star limits, which makes the popup use its defaults.
        levels->winStars = c.limits ? std::make_shared<WinStars>(c.limits->first, c.limits->second) : nullptr;
        // Empties the pending list so that rewards do not pile up from case to case.
        rewards->UpdateReward({});
        Result(true, c.left, c.total, 3);
        gameOver->Show("Not_Set");
        EXPECT_EQ(gameOver->Model()->StarsCount(), c.stars);
        // The stars are the last reward added, after the coins.
        EXPECT_EQ(gameOver->Rewards().back()->Amount(), c.stars);
        std::vector<int> expected(3, 0);
        // Stars light up from the left: two stars give 1, 1, 0.
        for (int i = 0; i < c.stars; ++i) expected[static_cast<std::size_t>(i)] = 1;
        EXPECT_EQ(StarsShown(), expected);
        gameOver->Hide();
    }
}

// The flock never passes its limit; what did arrive is reported, and nothing when nothing did.
TEST_F(GameOverTest, TheFlockStopsAtItsLimitAndReportsOnlyWhatArrived) {
    Make();
    const struct {
        int before;
        int after;
        std::vector<std::int64_t> reported;
    } cases[] = {{18, 20, {2}}, {20, 20, {}}};
    // With five survivors and a limit of 20, a flock of 18 takes in two and a full flock takes in
    // none, which must leave no entry at all rather than one of zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        Profile()->Energy()->SetAmount(c.before);
        // The amount was set straight in the profile, so the listener has to catch up before the
        // match; otherwise the reported difference could start from the old balance. Whatever this
        // call records is cleared on the next line.
        listener->BalanceChanged(Configs::RewardTypeId::Sheep, BalanceChangeReason::Other, "test");  // the cache
        currency.clear();
        analytics->ended.clear();
        Result(true, 5, 10, 5);
        gameOver->Show("Not_Set");

        EXPECT_EQ(Flock(), c.after);
        std::vector<std::int64_t> reported;
        for (const auto& d : currency) reported.push_back(d.AddedAmount);
        EXPECT_EQ(reported, c.reported);
        ASSERT_EQ(analytics->ended.size(), 1U);
        // The report counts all five survivors, even those for whom the flock had no room.
        EXPECT_EQ(analytics->ended[0].numbers[Survivors], 5);
        // Both cases give 22: the flock of 20 after the showing plus the 2 sheep lost.
        EXPECT_EQ(analytics->ended[0].numbers[SheepBalanceStart], c.after + 2);
    }
}

// A loss only shows what the match cost: the flock is untouched and no coins or stars come.
TEST_F(GameOverTest, ALossShowsTheSheepItCostAndQueuesNothingThatChangesTheFlock) {
    Make();
    Result(false, 3, 10, 0);
    ShowFromMatchEnd();

    EXPECT_EQ(Flock(), 10);
    EXPECT_TRUE(currency.empty());
    EXPECT_FALSE(Profile()->LocalPushNotificationData()->IsNeedAskPermissionThisAppSession());
    const auto& pending = rewards->GetRewards();
    ASSERT_EQ(pending.size(), 1U);
    EXPECT_NE(dynamic_cast<const EnergyReward*>(pending[0].get()), nullptr);
    // The loss is queued as a negative amount only so that the popup has a row to show; performing
    // it at the end of this test leaves the flock at 10.
    EXPECT_EQ(pending[0]->Amount(), -7);
    EXPECT_EQ(analytics->ended.at(0).numbers[CoinsGained], 0);
    EXPECT_EQ(analytics->ended.at(0).numbers[Stars], 0);
    EXPECT_EQ(liveOps->events.at(0).parameters.at("is_win"), false);
    EXPECT_EQ(liveOps->events.at(0).parameters.at("sheep_lost"), 7);

    for (auto* node : View().WinStateObjects()) EXPECT_FALSE(Active(*node));
    for (auto* node : View().LoseStateObjects()) EXPECT_TRUE(Active(*node));
    EXPECT_FALSE(Active(View().CollectButton()));
    EXPECT_TRUE(Active(View().OkButton()));
    EXPECT_EQ(View().CollectButtonText()->GetText(), "OK");
    EXPECT_EQ(StarsShown(), (std::vector<int>{0, 0, 0}));
    ASSERT_EQ(View().RewardItems().size(), 1U);
    auto& row = View().RewardItems()[0]->GetNode();
    // The row hangs under one of the loss objects, so it is shown and hidden together with them.
    EXPECT_EQ(row.Parent(), View().LoseStateObjects()[1]);
    EXPECT_EQ(row.Find("Amount")->GetComponent<Engine::UI::Text>()->GetText(), "-7");
    EXPECT_EQ(View().AdsSheepButton()->GetNode().GetComponent<Engine::UI::Image>()->SpriteKey, "buttons/button_red");

    // Applying it later changes nothing.
    View().OkButton()->Press();
    rewards->PerformRewardsWithoutAnimation();
    EXPECT_EQ(Flock(), 10);
    EXPECT_EQ(Coins(), 100);
}

// The caption says how the match was lost; the row under it stays what the match cost the flock.
TEST_F(GameOverTest, TheCaptionFollowsHowTheMatchEnded) {
    // Leaving is decided first, since it wins even with all 7 sheep unharmed. After that, no
    // survivors means the flock was found, and one or more means time ran out.
    const struct {
        const char* name;
        bool won;
        bool left;
        int survived;
        const char* caption;
    } cases[] = {
        {"the whole flock found", false, false, 0, "Your flock was found!\nSheep lost in this match:"},
        {"timeouts, flock untouched", false, false, 7, "You ran out of time!\nSheep lost in this match:"},
        {"timeouts, flock partly found", false, false, 2, "You ran out of time!\nSheep lost in this match:"},
        {"left the match", false, true, 7, "You left the match!\nSheep lost in this match:"},
    };
    Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result(c.won, 3, 10, c.survived);
        // This is a copy, so the changed flag counts only once it is handed back to the match.
        auto data = match->GameOverData();
        data.IsLeave = c.left;
        match->SetGameOverData(data);
        gameOver->Show("Not_Set");
        EXPECT_EQ(View().LoseCaptionText()->GetText(), c.caption);
        ASSERT_EQ(View().RewardItems().size(), 1U);
        // The cost is the 7 sheep the match required, not 7 minus the survivors: the case with 2
        // survivors also shows -7.
        EXPECT_EQ(View().RewardItems()[0]->GetNode().Find("Amount")->GetComponent<Engine::UI::Text>()->GetText(), "-7");
        gameOver->Hide();
    }
    // A win shows its own state; the loss caption is not on screen.
    Result(true, 5, 10, 5);
    gameOver->Show("Not_Set");
    for (auto* node : View().LoseStateObjects()) EXPECT_FALSE(node->ActiveSelf());
}

// A second showing starts again: the rows of the first are gone, the pending rewards keep both.
TEST_F(GameOverTest, ASecondShowingReplacesTheRowsOfTheFirst) {
    Make();
    Result(false, 3, 10, 0);
    gameOver->Show("Not_Set");
    // The pointer is used again after the second showing, so the popup must switch old rows off
    // and not destroy them while this test runs.
    auto* lossRow = View().RewardItems().at(0);
    gameOver->Hide();
    Result(true, 10, 10, 2);
    gameOver->Show("Not_Set");
    EXPECT_FALSE(lossRow->GetNode().ActiveSelf());
    ASSERT_EQ(View().RewardItems().size(), 1U);
    EXPECT_TRUE(View().RewardItems()[0]->GetNode().ActiveSelf());
    // The popup holds only the rewards of the current showing, here coins and stars, while the
    // service also still holds the first match's loss.
    EXPECT_EQ(gameOver->Rewards().size(), 2U);
    EXPECT_EQ(rewards->GetRewards().size(), 3U);
}

// Closing leaves for the menu in a fixed order; the flow follows whether the tutorial still runs.
TEST_F(GameOverTest, CollectingLeavesForTheMenuAndRestoresTheFlow) {
    Make();
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "after the tutorial");
        TutorialRunning(tutorial);
        // Cleared in each round, so a true value below can only have been set by this showing.
        Profile()->LocalPushNotificationData()->SetIsNeedAskPermissionThisAppSession(false);
        Result(true, 5, 10, 5);
        gameOver->Show("Not_Set");
        EXPECT_EQ(gameOver->Model()->IsTutorialActive(), !tutorial);
        EXPECT_EQ(Profile()->LocalPushNotificationData()->IsNeedAskPermissionThisAppSession(), !tutorial);
        calls.entries.clear();
        analytics->clicks.clear();

        View().CloseButton()->Press();

        EXPECT_FALSE(Shown());
        std::erase(calls.entries, "MainMenu Hide");  // the loader hides the menu shown the round before
        // The close button counts as collecting and is reported under the same name.
        EXPECT_EQ(analytics->clicks, (std::vector<RamfoldTests::NullAnalytics::Shown>{{"collect", "End_Game", true}}));
        // The menu is shown before the popup hides, and the final signal comes after the flow has
        // changed, so its listeners already find the new flow.
        EXPECT_EQ(calls.entries, (Strings{"ResetFields", "MainMenu Show End_Game", "GameOver Hide",
                                          tutorial ? "Flow Tutorial" : "Flow Local", "GameEnded signal"}));
    }
}

TEST_F(GameOverTest, TheAdOffersOnlyReportTheirClickAndAnUnknownButtonIsAnError) {
    Make();
    Result(true, 5, 10, 5);
    gameOver->Show("Not_Set");
    calls.entries.clear();
    // The offers' buttons are hidden, so the view's event is raised directly instead of pressing
    // them.
    View().ButtonClicked.Raise(ButtonType::AdCoin);
    View().ButtonClicked.Raise(ButtonType::AdSheep);
    // Called directly so that the exception reaches the test. The click is reported before the
    // button is looked up, which is why three clicks are counted below although this call throws.
    EXPECT_THROW(gameOver->OnButtonClicked(static_cast<ButtonType>(7)), std::out_of_range);

    EXPECT_TRUE(Shown());
    EXPECT_TRUE(calls.entries.empty());
    ASSERT_EQ(analytics->clicks.size(), 3U);
    EXPECT_EQ(analytics->clicks[0].shownObject, "adcoin");
    EXPECT_EQ(analytics->clicks[1].shownObject, "adsheep");
    EXPECT_EQ(analytics->clicks[2].context, "End_Game");
}

// The popup's own set-up failing never keeps the player on the match screen.
TEST_F(GameOverTest, WithoutItsConfigurationsOrItsViewThePlayerStillGetsTheRewardsAndTheMenu) {
    // Both configurations are taken away before Make, because the missing colours are already
    // logged while the popup is being set up.
    configs->Forget<Configs::IEndGameScreenConfig>();
    levels->winRewards = nullptr;
    Make();
    EXPECT_TRUE(log.Contains("There is no end-game button colour configuration"));
    // No free tiles at all gives the NaN ratio and so three stars, the one reward left in the
    // queue.
    Result(true, 0, 0, 4);
    gameOver->Show("Not_Set");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Flock(), 14);
    EXPECT_EQ(gameOver->Model()->ADCoinsMultiplier(), 0);
    ASSERT_EQ(rewards->GetRewards().size(), 1U);  // no coins without their configuration; the stars stay
    EXPECT_EQ(rewards->GetRewards()[0]->Amount(), 3);
    calls.entries.clear();
    View().CollectButton()->Press();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(calls.entries.at(1), "MainMenu Show End_Game");
    std::erase(calls.entries, "MainMenu Hide");

    // No view at all (its start-up failed): settled and straight back to the menu.
    gameOver->Dispose();
    gameOver.reset();
    levels->winRewards = std::make_shared<WinRewards>();
    rewards->UpdateReward({});
    Make(false);
    Result(true, 5, 10, 5);
    ShowFromMatchEnd();
    EXPECT_TRUE(log.Contains("There is no game-over view"));
    // The flock goes on from the first half of the test: 14 and 5 more survivors.
    EXPECT_EQ(Flock(), 19);
    EXPECT_EQ(rewards->GetRewards().size(), 2U);
    std::erase(calls.entries, "MainMenu Hide");
    // The same steps as when the player collects, but without hiding the popup, since there is
    // none.
    EXPECT_EQ(calls.entries, (Strings{"Settings Hide", "GameEnded", "PublishEvent game_played", "ResetFields",
                                      "MainMenu Show End_Game", "Flow Local", "GameEnded signal"}));
}

}  // namespace
