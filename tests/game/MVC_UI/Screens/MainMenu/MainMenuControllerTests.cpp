/*
 * Checks what the main menu does when shown: it reports the impression, grants pending rewards
 * while a panel blocks the menu, then re-equips boosters, gives free stars or starts the tutorial
 * step, depending on what was pending. The fixture's fakes write their calls to one journal, so
 * comparing it checks both the steps and their order. The sequence runs over time, so a test has
 * to advance the clock before reading the journal, and a second showing during a run starts no
 * other. The block count is static and shared by whoever raises it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/MVC_UI/Screens/MainMenu/MainMenuFixture.h"

namespace RamfoldTests::MainMenu {
namespace {

using Signals::MainMenuBlockSignal;

class MainMenuTest : public ::testing::Test, public MainMenuFixture {};

TEST_F(MainMenuTest, ShowGrantsBoosterRewardsUnderTheBlockThenReEquipsAndStartsTheTutorialStep) {
    MakeMenu();
    // True queues a booster and false queues coins; the booster is what brings "equip" into the
    // journal.
    Pending(true);
    menu->Show("End_Game");
    EXPECT_TRUE(View()->GetNode().ActiveSelf());
    EXPECT_EQ(analytics->impressions.size(), 0u);  // the fixture's analytics is not the menu's
    ASSERT_EQ(clickAnalytics->impressions.size(), 1u);
    EXPECT_EQ(clickAnalytics->impressions[0], (NullAnalytics::Shown{"Lobby", "End_Game", true}));
    // At 100 ms the grant is still running; the further 600 ms let it finish.
    Advance(100);
    EXPECT_TRUE(BlockPanelActive()) << "the grant blocks the menu";
    EXPECT_TRUE(menu->IsShowSequenceRunning());
    Advance(600);
    EXPECT_FALSE(BlockPanelActive());
    EXPECT_FALSE(menu->IsShowSequenceRunning());
    EXPECT_EQ(journal, (Journal{"perform", "apply booster", "performed", "equip", "tutorial start"}));
}

// Pending coins alone end the run after "performed". With nothing pending the tutorial step
// starts, unless the tutorial is on, no slot is open and the stars were not given yet: then 3
// stars are granted instead.
struct ShowCase {
    const char* name;
    bool coinsPending;
    bool tutorial;
    bool slotOpen;
    Journal expected;
    bool noSlots = false;
    bool starsGrantedBefore = false;  // an earlier run already gave them
};

TEST(MainMenuShowTest, ShowEndsByWhatWasPendingAndByTheTutorial) {
    const std::vector<ShowCase> cases{
        {"coins only: no tutorial signal", true, true, false, {"perform", "apply coins", "performed"}},
        {"nothing pending, no tutorial", false, false, false, {"perform", "performed", "tutorial start"}},
        {"nothing pending, tutorial, slots closed", false, true, false, {"perform", "performed", "stars 3"}},
        {"nothing pending, tutorial, a slot open", false, true, true, {"perform", "performed", "tutorial start"}},
        {"nothing pending, tutorial, no saved slot", false, true, false, {"perform", "performed", "stars 3"}, true},
        {"nothing pending, tutorial, stars given in an earlier run", false, true, false,
         {"perform", "performed", "tutorial start"}, false, true},
    };
    for (const auto& c : cases) {
        // A fresh fixture for each row keeps the journal, the saved profile and the log of one
        // case out of the next.
        MainMenuFixture f;
        f.MakeMenu();
        if (c.coinsPending) f.Pending(false);
        if (c.tutorial) f.InTutorial();
        if (c.slotOpen) f.OpenSlot(1);
        if (c.noSlots) f.profile()->BoosterSlotData()->InitBoosterSlotsFromKinoa({});
        if (c.starsGrantedBefore) f.profile()->Tutorial()->SetIsFreeStarsGranted(true);
        f.menu->Show("Lobby");
        f.Advance(1000);
        EXPECT_EQ(f.journal, c.expected) << c.name;
        EXPECT_TRUE(f.log.Errors().empty()) << c.name;
    }
}

TEST_F(MainMenuTest, TheTutorialsFreeStarsAreGrantedOnceOverManyShowings) {
    MakeMenu();
    InTutorial();
    for (int i = 0; i < 3; ++i) {
        menu->Show("Lobby");
        // Lets the run finish, as a showing during it would start nothing and prove nothing about
        // the saved flag.
        Advance(500);
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "stars 3"), 1);
    EXPECT_EQ(journal.back(), "tutorial start");
    EXPECT_TRUE(profile()->Tutorial()->IsFreeStarsGranted()) << "kept in the saved record for later runs";
}

TEST_F(MainMenuTest, ASecondShowingDuringTheSequenceShowsButRunsNoSecondSequence) {
    MakeMenu();
    Pending(false);
    Pending(true);
    menu->Show("End_Game");
    Advance(200);
    menu->Show("Lobby");
    EXPECT_EQ(clickAnalytics->impressions.size(), 2u);
    Advance(1500);
    // A single "perform" shows that the second call joined no new run, though its impression was
    // counted.
    EXPECT_EQ(journal, (Journal{"perform", "apply coins", "apply booster", "performed", "equip", "tutorial start"}));
}

TEST_F(MainMenuTest, ASecondShowingWhileTheFreeStarsAreGainedGainsNoMoreAndALaterShowRunsAgain) {
    MakeMenu();
    InTutorial();
    menu->Show("Lobby");
    Advance(100);
    // At 100 ms the stars are still being gained and the run counts as unfinished, so this call
    // adds nothing to the journal.
    menu->Show("Lobby");
    Advance(500);
    EXPECT_EQ(journal, (Journal{"perform", "performed", "stars 3"}));
    // The earlier run is over by now and the stars are marked as granted, so this one goes on to
    // the tutorial step.
    menu->Show("Lobby");
    Advance(100);
    EXPECT_EQ(journal, (Journal{"perform", "performed", "stars 3", "perform", "performed", "tutorial start"}));
}

TEST_F(MainMenuTest, TheBlockPanelFollowsTheBlockCountOnShowAndOnEverySignal) {
    MakeMenu();
    // Creating the signal changes the count, and firing it tells the menu to look at it again.
    const MainMenuBlockSignal levelUp(true);  // a level-up still holds the menu
    bus->Fire(levelUp);
    // Hiding and showing makes Show itself read the count, with no new signal to prompt it.
    menu->Hide();
    menu->Show("Lobby");
    EXPECT_TRUE(BlockPanelActive());
    Advance(100);
    // The grant's own block and its release leave the level-up's standing.
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 1);
    EXPECT_TRUE(BlockPanelActive());
    // The count goes from 1 to 2, back to 1 and then to 0, and the panel closes only at 0.
    bus->Fire(MainMenuBlockSignal(true));
    bus->Fire(MainMenuBlockSignal(false));
    EXPECT_TRUE(BlockPanelActive()) << "another blocker is still counted";
    bus->Fire(MainMenuBlockSignal(false));
    EXPECT_FALSE(BlockPanelActive());
    // A lowering signal never takes the count below zero, nor shows the panel.
    bus->Fire(MainMenuBlockSignal(false));
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 0);
    EXPECT_FALSE(BlockPanelActive());
}

TEST_F(MainMenuTest, DisposeStopsFollowingTheBlockAndASequenceOutlivesItsControllerSafely) {
    MakeMenu();
    menu->Dispose();
    EXPECT_EQ(bus->SubscriberCount<MainMenuBlockSignal>(), 0u);
    menu.reset();

    MakeMenu();
    Pending(true);
    menu->Show("Lobby");
    // The controller is destroyed with the grant still under way. The grant runs to its end, but
    // "equip" and "tutorial start" must not follow, as they would in a menu still alive.
    Advance(100);
    menu->Dispose();
    menu.reset();
    Advance(1000);
    EXPECT_EQ(journal, (Journal{"perform", "apply booster", "performed"}));
}

TEST_F(MainMenuTest, WithoutAContainerTheMenuStillShowsAndSaysWhyItsBarIsIdle) {
    // Built by hand to pass null for the container. Initialization still completes and the bottom
    // bar exists, but stays uninitialized, while the show sequence runs as usual.
    menu = std::make_unique<Menu::MainMenuController>(canvas->Ref(), probe, assetLoader, clickAnalytics, nullptr, rewards,
                                                      bus, boosters, users, levels);
    auto init = Finish(menu->InitializeAsync());
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("[MainMenuController] : no container"));
    ASSERT_NE(Bottom(), nullptr);
    EXPECT_FALSE(Bottom()->IsInitialized());
    menu->Show("Lobby");
    Advance(100);
    EXPECT_EQ(journal, (Journal{"perform", "performed", "tutorial start"}));
}

}  // namespace
}  // namespace RamfoldTests::MainMenu
