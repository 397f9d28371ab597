/*
 * Drives the cheats popup by calling its controller or pressing the buttons of its view, then
 * reads the player's profile and the fakes that record what was asked of them. Many cheats act at
 * once, but the segment and reset cheats refresh the configurations only after a wait, so their
 * tests advance the loop. Reward cheats just set what is pending, and closing the popup performs
 * it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/dev/MVC_UI/Popups/Cheats/CheatsFixture.h"

namespace {

using namespace RamfoldTests::Cheats;

// The test framework makes a new fixture for each test, so coins, counters and recorded calls do
// not carry over.
struct CheatsTest : ::testing::Test, CheatsFixture {};

TEST_F(CheatsTest, ShowsOnlyOutsideProduction) {
    cheats->Show("");
    EXPECT_FALSE(Shown());
    // A refused Show must not be reported as an impression either.
    EXPECT_TRUE(analytics->impressions.empty());

    ScopedEnvironment dev(Env::EnvironmentType::Dev);
    cheats->Show("");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(analytics->impressions.back(), (RamfoldTests::NullAnalytics::Shown{"Cheats", "", true}));
}

TEST_F(CheatsTest, AddCoinsTakesWholeNumbersHeldToTheWalletsRange) {
    struct Case {
        std::string text;
        std::int64_t before;
        std::int64_t after;
    };
    constexpr auto MAX = std::numeric_limits<std::int64_t>::max();
    // Blanks around the number and a leading plus are accepted, while text that is not wholly a
    // number leaves the wallet as it was. The largest value added to 100 would overflow, so the
    // sum has to stop at MAX; the smallest one is a valid number and ends at 0.
    const std::vector<Case> cases = {
        {"250", 100, 350},
        {" +40 ", 100, 140},
        {"-30", 100, 70},
        {"-500", 100, 0},  // never below 0
        {"9223372036854775807", 100, MAX},
        {"-9223372036854775808", 100, 0},
        {"9223372036854775808", 100, 100},  // past the 64-bit range: not a number
        {"12abc", 100, 100},
        {"1.5", 100, 100},
        {"", 100, 100},
        {"-", 100, 100},
    };
    const auto coins = Profile()->Coins();
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        coins->SetAmount(c.before);
        cheats->AddCoins(c.text);
        EXPECT_EQ(coins->GetAmount(), c.after);
    }
    // A wallet with its own limit stops there: 100 + 50 would be 150, held to 120.
    coins->SetAmount(100);
    coins->SetNewLimit(120);
    cheats->AddCoins("50");
    EXPECT_EQ(coins->GetAmount(), 120);
}

// The keypad types the amount the add-coins button hands over.
TEST_F(CheatsTest, TheKeypadTypesTheAmount) {
    Profile()->Coins()->SetAmount(100);
    auto& input = cheats->View()->AddCoinsInput();
    EXPECT_EQ(input.GetText(), "1000");  // the template's amount
    // Two deletes turn 1000 into 10, the 5 makes it 105 and the sign key puts the minus in front.
    Press("Keypad/KeyDelete");
    Press("Keypad/KeyDelete");
    Press("Keypad/Key5");
    Press("Keypad/KeySign");
    EXPECT_EQ(input.GetText(), "-105");
    Press("AddCoinsButton");
    // 100 - 105 is below zero, so the wallet is emptied. The sign key then takes the minus away
    // again and 105 is added to 0.
    EXPECT_EQ(Profile()->Coins()->GetAmount(), 0);
    Press("Keypad/KeySign");
    Press("AddCoinsButton");
    EXPECT_EQ(Profile()->Coins()->GetAmount(), 105);
    for (int i = 0; i < 25; ++i) Press("Keypad/Key9");
    // The text stops growing at 19 characters, the number of digits in the largest 64-bit amount:
    // 105 and sixteen of the 25 nines.
    EXPECT_EQ(input.GetText().size(), 19U);
}

// Each press is one gain of its full amount, so the second button records a single 2 and not two
// gains of 1.
TEST_F(CheatsTest, StarButtonsGainOneAndTwoStars) {
    Press("AddOneStarButton");
    Press("AddStarsButton");
    EXPECT_EQ(levels->gainedStars, (std::vector<int>{1, 2}));
}

// Each change blocks the menu for the wait and the refresh, and lifts the block even when the refresh fails.
TEST_F(CheatsTest, SegmentButtonsMoveTheSegmentAndRefreshTheConfigurations) {
    const auto segment = Profile()->SegmentNumber();
    const auto increase = cheats->View()->IncreaseTestSegmentText();
    const auto decrease = cheats->View()->DecreaseTestSegmentText();
    EXPECT_EQ(increase->GetText(), "Segment none(0)\nincrease by 1");

    Press("IncreaseTestSegment");
    EXPECT_EQ(segment->Value(), 1);
    EXPECT_EQ(increase->GetText(), "Segment operator(1)\nincrease by 1");
    EXPECT_EQ(decrease->GetText(), "Segment operator(1)\ndecrease by 1");
    EXPECT_EQ(Blocks(), 1);
    // Brackets the wait: no refresh after 1990 ms, one after 2010 ms. The segment and both labels
    // have changed long before that, right at the press.
    loop.AdvanceTime(1990);
    EXPECT_EQ(configs->refreshes, 0);
    loop.AdvanceTime(20);
    EXPECT_EQ(configs->refreshes, 1);
    EXPECT_EQ(Blocks(), 0);

    // The fake still counts a refresh that fails, hence 2 below. What matters is that the block is
    // lifted and the failure logged.
    configs->fails = true;
    Press("DecreaseTestSegment");
    EXPECT_EQ(segment->Value(), 0);
    EXPECT_EQ(increase->GetText(), "Segment none(0)\nincrease by 1");
    loop.AdvanceTime(2100);
    EXPECT_EQ(configs->refreshes, 2);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(log.Contains("refreshing the configurations failed"));

    // No segment below 0: nothing changes, nothing is refreshed.
    Press("DecreaseTestSegment");
    // Longer than the wait, so a refresh wrongly started by the refused press would have been
    // counted by now.
    loop.AdvanceTime(2100);
    EXPECT_EQ(segment->Value(), 0);
    EXPECT_EQ(configs->refreshes, 2);
}

TEST_F(CheatsTest, SegmentLabelsNameTheTestersAndIllegalOtherwise) {
    const auto* view = cheats->View();
    EXPECT_EQ(view->SegmentLabel(0), "none");
    EXPECT_EQ(view->SegmentLabel(1), "operator");
    EXPECT_EQ(view->SegmentLabel(2), "Tester A");
    EXPECT_EQ(view->SegmentLabel(9), "Tester H");
    EXPECT_EQ(view->SegmentLabel(10), "illegal");
    EXPECT_EQ(view->SegmentLabel(-1), "illegal");
    // Only the label is limited, not the segment: ten presses from 0 reach 10, past the last
    // tester at 9. The presses do not wait for the refreshes in between.
    for (int i = 0; i < 10; ++i) Press("IncreaseTestSegment");
    EXPECT_EQ(cheats->View()->IncreaseTestSegmentText()->GetText(), "Segment illegal(10)\nincrease by 1");
}

TEST_F(CheatsTest, ResetProfileDeletesThePlayerEverywhereAndRefreshes) {
    Press("ResetProfileButton");
    EXPECT_EQ(liveOps->deletes, 1);
    EXPECT_EQ(users->resets, 1);
    // The player is deleted and reset at the press itself; only the refresh comes after the wait.
    loop.AdvanceTime(2100);
    EXPECT_EQ(configs->refreshes, 1);
    EXPECT_EQ(Blocks(), 0);
}

// Repeated presses cycle the bot levels 1, 2, 3 through the win rate.
TEST_F(CheatsTest, ChangeBotSetsTheCountersForTheNextLevel) {
    struct Case {
        std::int64_t wins;
        std::int64_t played;
        std::int64_t newWins;
        int level;
    };
    // The first four rows follow the cycle: 0 games lead to 500 wins of 1000, then 750, then 1,
    // then 500 again. The last three pin the borders of the win rate: 45 of 100 still leads to
    // level 2, 46 leads to level 3 and 56 leads to level 1.
    const std::vector<Case> cases = {
        {0, 0, 500, 2},  // no games played: a rate of 0
        {500, 1000, 750, 3},
        {750, 1000, 1, 1},
        {1, 1000, 500, 2},
        {56, 100, 1, 1},
        {46, 100, 750, 3},
        {45, 100, 500, 2},
    };
    const auto profile = Profile();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.played));
        profile->WinGames()->SetValue(c.wins);
        profile->TotalPlayedGames()->SetValue(c.played);
        Press("ChangeBot");
        // The games played are set to 1000 whatever they were, so the new wins alone decide the
        // rate.
        EXPECT_EQ(profile->TotalPlayedGames()->Value(), 1000);
        EXPECT_EQ(profile->WinGames()->Value(), c.newWins);
        EXPECT_EQ(profile->BotLevel(), c.level);
        EXPECT_EQ(cheats->Model()->BotLevel(), c.level);
        EXPECT_EQ(cheats->View()->ChangeBotText()->GetText(), "Change Bot (" + std::to_string(c.level) + ")");
    }
}

TEST_F(CheatsTest, EmptyFlockTakesEverySheep) {
    const auto flock = Profile()->Energy();
    ASSERT_GT(flock->GetAmount(), 0);
    int changes = 0;
    auto counting = flock->OnChange().Subscribe([&] { ++changes; });
    Press("EmptyFlock");
    EXPECT_EQ(flock->GetAmount(), 0);
    // Forgets the changes counted so far, so that only the second press is measured: emptying an
    // empty flock must not announce a change.
    changes = 0;
    Press("EmptyFlock");
    EXPECT_EQ(changes, 0);
}

// Only the last reward cheat before closing is performed, when the popup closes.
TEST_F(CheatsTest, RewardCheatsReplaceThePendingRewardsAndClosePerformsThem) {
    ScopedEnvironment dev(Env::EnvironmentType::Dev);
    cheats->Show("");
    const std::int64_t coins = Profile()->Coins()->GetAmount();

    // The second press replaces the first, so one reward is pending and the booster is never
    // added. Nothing reaches the boosters before the popup closes.
    Press("AddBooster1");
    Press("OpenBoosterSlot");
    EXPECT_EQ(rewards->pending.size(), 1U);
    EXPECT_TRUE(boosters->calls.empty());
    Press("CloseButton");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(rewards->performs, 1);
    EXPECT_EQ(boosters->calls, (std::vector<std::string>{"unlock"}));

    // The list of calls keeps growing over the closes, and the unlock in it appears once: a
    // performed reward is not performed again. The button numbers are one above the booster ids.
    Press("AddBooster3");
    Press("CloseButton");
    Press("AddBooster2");
    Press("CloseButton");
    EXPECT_EQ(boosters->calls, (std::vector<std::string>{"unlock", "add 2x2", "add 1x2"}));

    Press("GetRewardsLikeWinGame");
    Press("CloseButton");
    // The win reward is 20 coins on top of the amount read at the start, together with one gain of
    // two stars.
    EXPECT_EQ(Profile()->Coins()->GetAmount(), coins + 20);
    EXPECT_EQ(levels->gainedStars, (std::vector<int>{2}));
}

TEST_F(CheatsTest, RemoveBoosterTakesOneOfTheCataloguesBoostersOnceItLoaded) {
    // A second controller over the same fakes, so whatever its call did would land in the same
    // list, which has to stay empty.
    CheatsController unloaded(canvas->Ref(), uiLoader, assetLoader, users, levels, configs, nullptr, analytics, liveOps,
                              bus, rewards, boosters);
    unloaded.RemoveBooster1();
    EXPECT_TRUE(boosters->calls.empty());

    Press("RemoveBooster1");
    Press("RemoveBooster2");
    Press("RemoveBooster3");
    // The game's catalogue lists the boosters 0, 1 and 2.
    EXPECT_EQ(boosters->calls, (std::vector<std::string>{"remove 0", "remove 1", "remove 2"}));
}

}  // namespace
