/*
 * Follows a level-up from the choice of a popup to the granting of its rewards. The launcher reads
 * the completed level's config, shows one of four popups and then hands it the rewards; a tap on
 * Collect hides the popup, starts the grant and runs the follow-up after it. Order matters as much
 * as outcome, so many tests compare the fixture's journal, a single list of lines in the order
 * things happened. Table tests that need popups build a new fixture per row, which keeps journals
 * and impressions apart.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/game/MVC_UI/Popups/LevelUp/LevelUpFixture.h"

namespace {

using namespace RamfoldTests::LevelUp;
using Configs::RewardTypeId;
using LevelUpNs::LevelUpScreenLauncher;
using Services::UILoader::ControllerType;

// Holds ready-made popups in the fixture's default state. Tests that need a new state per table
// row make their own LevelUpFixture and must reach its members through that object, because a bare
// rewards or journal means the inherited one.
struct LevelUpTest : ::testing::Test, LevelUpFixture {
    LevelUpTest() { MakePopups(); }
    bool HasError(const std::string& part) const {
        for (const auto& line : log.Errors())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

// ---------------------------------------------------------------- the launcher

TEST(LevelUpScreenLauncherChoice, TheFirstRewardsUnlockTypeChoosesThePopup) {
    struct Case {
        UnlockContentType type;
        bool held;
        ControllerType expected;
    };
    // GiftBooster is the one type listed twice: with held false it gets the booster card, with
    // held true the default popup. GiftCoins and Other share that default popup, so three of the
    // six rows expect the same controller.
    const std::vector<Case> cases{
        {UnlockContentType::UnlockBoosterSlot, false, ControllerType::Of<LevelUpNs::LevelUpBoosterSlotController>()},
        {UnlockContentType::GiftBooster, false, ControllerType::Of<LevelUpNs::LevelUpBoosterController>()},
        {UnlockContentType::GiftBooster, true, ControllerType::Of<LevelUpNs::LevelUpDefaultController>()},
        {UnlockContentType::IncreaseFieldAndFlock, false, ControllerType::Of<LevelUpNs::LevelUpFarmUpgradeController>()},
        {UnlockContentType::GiftCoins, false, ControllerType::Of<LevelUpNs::LevelUpDefaultController>()},
        {UnlockContentType::Other, false, ControllerType::Of<LevelUpNs::LevelUpDefaultController>()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelUpScreenLauncher::ChoosePopup(c.type, c.held).FullName(), c.expected.FullName())
            << static_cast<int>(c.type) << (c.held ? " held" : "");
    }
    // A value with no popup must throw. The default popup is for the types listed with it above,
    // not a catch-all.
    EXPECT_THROW(LevelUpScreenLauncher::ChoosePopup(static_cast<UnlockContentType>(5), false), std::out_of_range);
}

// The launcher shows the chosen popup from the lobby, then hands it the level's rewards.
TEST_F(LevelUpTest, TheLauncherShowsThePopupOfTheCompletedLevelThenGivesItTheRewards) {
    // The config picks the popup and the reward list is what the popup receives, so the two can
    // differ: the slot row configures a slot and 150 coins, but just the coins arrive as a reward.
    // The two booster rows have the same config and rewards and differ in the held list.
    struct Case {
        const char* name;
        std::shared_ptr<LevelUpConfig> config;
        RewardList rewards;
        std::vector<int> held;
        const char* shown;
    };
    const std::vector<Case> cases{
        {"slot", Config(UnlockContentType::UnlockBoosterSlot, {{RewardTypeId::BoosterSlot, 1}, {RewardTypeId::Coins, 150}}),
         {Coins(150)}, {}, "slot"},
        {"new booster", Config(UnlockContentType::GiftBooster, {{RewardTypeId::BoosterTrimmerStrike, 3}}), {Booster(0, 3)},
         {}, "booster"},
        {"held booster", Config(UnlockContentType::GiftBooster, {{RewardTypeId::BoosterTrimmerStrike, 3}}),
         {Booster(0, 3)}, {0}, "default"},
        {"farm", Config(UnlockContentType::IncreaseFieldAndFlock, {{RewardTypeId::FlockIncreaseBy, 3}}), {Flock(3)}, {},
         "farm"},
        {"coins", Config(UnlockContentType::GiftCoins, {{RewardTypeId::Coins, 300}}), {Coins(300)}, {}, "default"},
        {"other", Config(UnlockContentType::Other, {{RewardTypeId::Coins, 5}}), {Coins(5)}, {}, "default"},
    };
    for (const auto& c : cases) {
        LevelUpFixture f;
        f.MakePopups();
        f.levels->previous = c.config;
        f.rewards->levelUpRewards = c.rewards;
        f.boosters->held = c.held;
        f.launcher->ShowLevelUpPopup();
        EXPECT_EQ(f.ShownPopup(), c.shown) << c.name;
        // Fatal, because front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(f.analytics->impressions.empty()) << c.name;
        EXPECT_EQ(f.analytics->impressions.front().context, "Lobby") << c.name;
        EXPECT_EQ(f.analytics->impressions.front().shownObject, "Level_Up_Popup") << c.name;
        // Shown before the rewards are set: the first impression comes before the pending rewards.
        EXPECT_EQ(f.journal, (Journal{"add " + std::to_string(c.rewards.size()) + " Level_Up_Popup 10"})) << c.name;
        EXPECT_EQ(f.rewards->pending, c.rewards) << c.name;
    }
}

// A missing or empty record would leave the bar waiting for a popup that never comes.
TEST_F(LevelUpTest, AMissingOrEmptyRecordIsAnErrorAndTellsTheBarThatNoPopupComes) {
    levels->previous = nullptr;
    launcher->ShowLevelUpPopup();
    EXPECT_TRUE(HasError(LevelUpScreenLauncher::MISSING_CONFIG_ERROR));
    EXPECT_EQ(journal, (Journal{"closed"}));

    // Cleared so that the second half must produce its own closed line. The impressions are kept,
    // which lets the last check speak for both halves.
    journal.clear();
    levels->previous = Config(UnlockContentType::GiftCoins, {});
    launcher->ShowLevelUpPopup();
    EXPECT_TRUE(HasError(LevelUpScreenLauncher::EMPTY_CONFIG_ERROR));
    EXPECT_EQ(journal, (Journal{"closed"}));
    EXPECT_EQ(ShownPopup(), "");
    EXPECT_TRUE(analytics->impressions.empty());
}

// Only the first configured reward decides; the popup still lists and grants every reward, the
// non-boosters first.
TEST_F(LevelUpTest, RewardsArePendingOthersFirstThenBoostersAndOnlyTheFirstRewardChooses) {
    // Spelled out because the two rewards need different unlock types, while the Config helper
    // takes one type for the whole list. If the second reward had a say, the slot popup would
    // appear instead of the default one.
    levels->previous = std::make_shared<LevelUpConfig>(
        UnlockContentType::GiftCoins,
        std::vector<std::shared_ptr<const Configs::IReward>>{
            std::make_shared<ConfigReward>(UnlockContentType::GiftCoins, RewardTypeId::Coins, 100),
            std::make_shared<ConfigReward>(UnlockContentType::UnlockBoosterSlot, RewardTypeId::BoosterSlot, 1)});
    const auto booster = Booster(1, 2);
    const auto coins = Coins(100);
    // With the booster first, the pending list must be reordered to come out as coins, then
    // booster; an untouched list would fail the check.
    rewards->levelUpRewards = {booster, coins};
    launcher->ShowLevelUpPopup();
    EXPECT_EQ(ShownPopup(), "default");
    EXPECT_EQ(rewards->pending, (RewardList{coins, booster}));
    const auto& rows = defaultPopup->View()->RewardItems();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0]->GetNode().Find("Amount")->GetComponent<Engine::UI::Text>()->GetText(), "100");
    EXPECT_EQ(rows[0]->GetNode().Find("Icon")->GetComponent<Engine::UI::Image>()->SpriteKey, "rewards/coins");
    EXPECT_EQ(rows[1]->GetNode().Find("Amount")->GetComponent<Engine::UI::Text>()->GetText(), "2");
    // A booster row shows the booster's own logo.
    EXPECT_EQ(rows[1]->GetNode().Find("Icon")->GetComponent<Engine::UI::Image>()->SpriteKey, "boosters/blade_runner_logo");
}

// ---------------------------------------------------------------- Collect

// The same order in every popup: the bar hears the popup closed, the rewards are granted, and only
// then the booster reports and the follow-up; the permission 1500 ms after the grant.
TEST_F(LevelUpTest, CollectClosesGrantsThenRunsEachPopupsFollowUp) {
    // The journal line for Booster(2, 2). The busy-service test gets 0 7 3 for Booster(0, 3), so
    // the first number follows the booster's id and the last one its amount.
    const std::string BALANCE = "booster balance 2 7 2 level_up_reward";
    struct Case {
        const char* name;
        RewardList rewards;
        Journal afterGrant;
    };
    // The booster steps hang on the rewards and not on the popup: the default popup has none for
    // plain coins, yet all three when a booster is in the list, whether it stands first or last.
    const std::vector<Case> cases{
        {"slot", {Coins(150)}, {}},
        {"booster", {Booster(2, 2), Coins(200)}, {BALANCE, "equip", "tutorial start"}},
        {"farm", {Flock(3), Field(1)}, {}},
        {"default", {Coins(300)}, {}},
        {"default", {Coins(300), Booster(2, 2)}, {BALANCE, "equip", "tutorial start"}},
    };
    for (const auto& c : cases) {
        LevelUpFixture f;
        f.MakePopups();
        const std::string kind = c.name;
        LevelUpNs::ILevelUpPopup* popup = f.defaultPopup.get();
        if (kind == "slot") popup = f.slotPopup.get();
        if (kind == "booster") popup = f.boosterPopup.get();
        if (kind == "farm") popup = f.farmPopup.get();
        // A cross-cast: Show is called through the controller interface and SetRewards through
        // ILevelUpPopup, on the same object.
        auto* controller = dynamic_cast<Services::UILoader::IBaseUIController*>(popup);
        controller->Show("Lobby");
        popup->SetRewards(c.rewards);
        f.journal.clear();
        const Engine::UI::Button* collect = f.defaultPopup->View()->CollectButton();
        if (kind == "slot") collect = f.slotPopup->View()->CollectButton();
        if (kind == "booster") collect = f.boosterPopup->View()->CollectButton();
        if (kind == "farm") collect = f.farmPopup->View()->CollectButton();
        f.Tap(collect->GetNode());
        EXPECT_EQ(f.ShownPopup(), "") << c.name << ": hidden at once";
        EXPECT_EQ(f.journal, (Journal{"closed", "perform"})) << c.name << ": " << f.Joined();
        // Allows 500 ms per reward and 50 ms of slack, so two rewards give 1050 ms. The grant and
        // the booster steps must be done by then.
        f.Advance(500 * static_cast<int>(c.rewards.size()) + 50);
        Journal expected{"closed", "perform", "granted " + std::to_string(c.rewards.size())};
        expected.insert(expected.end(), c.afterGrant.begin(), c.afterGrant.end());
        EXPECT_EQ(f.journal, expected) << c.name << ": " << f.Joined();
        // For a single reward the time since the tap is now 550 + 1400 = 1950 ms, and the next
        // step makes it 2150 ms. A permission due 1500 ms after a grant at 500 ms falls at 2000
        // ms, between the two checks.
        f.Advance(1400);
        EXPECT_EQ(f.journal, expected) << c.name << ": the permission waits 1500 ms";
        f.Advance(200);
        expected.push_back("permission");
        EXPECT_EQ(f.journal, expected) << c.name << ": " << f.Joined();
    }
}

// An earlier batch still being granted would otherwise swallow the Collect: rewards and follow-up lost.
TEST_F(LevelUpTest, CollectWhileTheRewardServiceIsBusyGrantsOnceItIsFree) {
    rewards->pending = {Coins(10), Coins(20)};
    Engine::Tasks::Forget(rewards->PerformRewards({}));
    ASSERT_TRUE(rewards->running);
    boosterPopup->Show("Lobby");
    boosterPopup->SetRewards({Booster(0, 3)});
    journal.clear();
    Tap(boosterPopup->View()->CollectButton()->GetNode());
    Advance(1100);  // the earlier batch ends
    // The closed line comes with the tap, but perform has to wait for granted 2. A perform written
    // earlier would mean that the new rewards went to a busy service.
    EXPECT_EQ(journal, (Journal{"closed", "granted 2", "perform"})) << Joined();
    Advance(600);
    // Counts both batches, two plus one, and granted 3 in the journal is the same running total,
    // not the size of the second batch. The 600 ms cover its one reward but are too short for the
    // permission, which is therefore absent.
    EXPECT_EQ(rewards->granted.size(), 3U);
    EXPECT_EQ(journal, (Journal{"closed", "granted 2", "perform", "granted 3", "booster balance 0 7 3 level_up_reward",
                                "equip", "tutorial start"}))
        << Joined();
}

// ---------------------------------------------------------------- what each popup shows

TEST_F(LevelUpTest, TheBoosterCardShowsTheCatalogueEntryAndNeverTheLastLevelUpsBooster) {
    auto& view = *boosterPopup->View();
    boosterPopup->Show("Lobby");
    // The booster stands second, so the card has to search the rewards for it; taking the first
    // would find coins.
    boosterPopup->SetRewards({Coins(100), Booster(1, 2)});
    Frame();
    EXPECT_EQ(view.TitleText()->GetText(), "Blade Runner");
    EXPECT_EQ(view.DescriptionText()->GetText(), "Uncovers a square of four tiles.");
    EXPECT_EQ(view.LogoImage()->SpriteKey, "boosters/blade_runner_logo");
    ASSERT_NE(view.BoosterAnimationInScene(), nullptr);
    EXPECT_EQ(view.BoosterAnimationInScene()->Name(), "LevelUpBladeRunnerAnimation");
    Frame();  // the replaced copies are freed at the end of a frame
    EXPECT_EQ(view.BoosterAnimationParent()->ChildCount(), 1U);
    // The booster's own impression beside the popup's.
    ASSERT_EQ(analytics->impressions.size(), 2U);
    EXPECT_EQ(analytics->impressions[1].shownObject, "BladeRunner");
    EXPECT_EQ(analytics->impressions[1].context, "Level_Up_Popup");

    // A level-up whose booster the catalogue lacks empties the card, with an error line.
    boosterPopup->SetRewards({Booster(9, 1)});
    Frame();
    EXPECT_EQ(view.TitleText()->GetText(), "");
    EXPECT_EQ(view.DescriptionText()->GetText(), "");
    EXPECT_FALSE(view.LogoImage()->GetNode().ActiveSelf());
    EXPECT_EQ(view.BoosterAnimationInScene(), nullptr);
    // Needed for the child count: a destroyed node can stay under its parent until the end of the
    // frame.
    Frame();
    EXPECT_EQ(view.BoosterAnimationParent()->ChildCount(), 0U);
    EXPECT_TRUE(HasError("no booster 9"));
}

// SetRewards replaces the rows instead of adding to them: the counts go 3, 1, 0, where piling up
// would give 3, 4, 4.
TEST_F(LevelUpTest, TheRewardRowsAreRebuiltForEveryLevelUpAndEmptyRewardsLeaveNone) {
    defaultPopup->Show("Lobby");
    defaultPopup->SetRewards({Coins(300), Booster(0, 1), Coins(5)});
    EXPECT_EQ(defaultPopup->View()->RewardItems().size(), 3U);
    defaultPopup->SetRewards({Coins(400)});
    EXPECT_EQ(defaultPopup->View()->RewardItems().size(), 1U);
    defaultPopup->SetRewards({});
    EXPECT_TRUE(defaultPopup->View()->RewardItems().empty());
    Frame();
    EXPECT_EQ(defaultPopup->View()->RewardParent()->ChildCount(), 0U);
}

// SetRewards goes through the whole list and keeps the last amount per kind. Field(1), Flock(3),
// Field(2) gives a field text of 2, neither the first value 1 nor the sum 3. The flock text
// carries a plus sign, the field text does not.
TEST_F(LevelUpTest, TheFarmUpgradeShowsTheFieldOnlyWhenItGrowsAndTheLastAmountOfEachKind) {
    auto& view = *farmPopup->View();
    farmPopup->Show("Lobby");
    farmPopup->SetRewards({Field(1), Flock(3), Field(2)});
    EXPECT_TRUE(view.MapSizeHolderPanel()->ActiveSelf());
    EXPECT_EQ(view.FieldIncreaseText()->GetText(), "2");
    EXPECT_EQ(view.FlockIncreaseText()->GetText(), "+3");
    // Without a field reward the panel must go off again after the earlier call turned it on. The
    // flock text is replaced: +5, not +8.
    farmPopup->SetRewards({Flock(5)});
    EXPECT_FALSE(view.MapSizeHolderPanel()->ActiveSelf());
    EXPECT_EQ(view.FlockIncreaseText()->GetText(), "+5");
}

// Shown, the popup opens the first locked slot on its picture: the one the reward unlocks.
TEST_F(LevelUpTest, TheSlotPopupOpensTheFirstLockedSlotAndKeepsTheOpenOnesOpen) {
    struct Case {
        std::vector<bool> slots;
        std::vector<bool> shownOpen;
    };
    // The first false in the input turns true in the expected list: index 0 in the first row,
    // index 1 in the second. In the third row nothing is locked, so nothing may change.
    const std::vector<Case> cases{
        {{false, false, false}, {true, false, false}},
        {{true, false, false}, {true, true, false}},
        {{true, true, true}, {true, true, true}},
    };
    for (const auto& c : cases) {
        LevelUpFixture f;
        f.boosters->SetSlots(c.slots);
        f.MakePopups();
        f.slotPopup->Show("Lobby");
        f.Advance(1200);
        const auto& pictures = f.slotPopup->View()->BoosterSlots();
        ASSERT_EQ(pictures.size(), 3U);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            // The animator's flag and the Open child are checked separately, because a picture
            // could have one without the other.
            auto* animator = pictures[i]->GetNode().GetComponent<Engine::UI::AnimatorComponent>()->Animator();
            EXPECT_EQ(animator->GetBool(LevelUpNs::LevelUpSlotView::IS_OPEN), c.shownOpen[i]) << i;
            EXPECT_EQ(pictures[i]->GetNode().Find("Open")->ActiveSelf(), c.shownOpen[i]) << i;
        }
        // The model is the service's list with the next slot marked; the service is not changed.
        EXPECT_EQ(f.boosters->GetBoosterSelection()[0]->Slot->IsOpen(), c.slots[0]);
    }
}

}  // namespace
