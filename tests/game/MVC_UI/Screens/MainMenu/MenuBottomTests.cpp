/*
 * Checks the Play button of the menu's bottom bar: the number it shows, what a press opens, and
 * how a press waits for the tutorial or is stopped by the block panel. Each test starts with the
 * menu shown and the probe's list cleared, so that list holds only what the test itself opened.
 * With no subscriber to TutorialStepFinishSignal a press opens its screen directly; with one, the
 * screen waits for RunOnFinishedEvent.
 */
#include <gtest/gtest.h>

#include "tests/game/MVC_UI/Screens/MainMenu/MainMenuFixture.h"

namespace RamfoldTests::MainMenu {
namespace {

class MenuBottomTest : public ::testing::Test, public MainMenuFixture {
protected:
    void SetUp() override {
        MakeMenu();
        menu->Show("Loading_Screen");
        Advance(100);
        probe->shown.clear();
    }
    std::string AmountText() const { return BottomView()->SheepPlayAmountText()->GetText(); }
};

TEST_F(MenuBottomTest, TheBarShowsTheSheepPerMatchAndFollowsAReloadOfTheLevelsRecords) {
    ASSERT_NE(Bottom(), nullptr);
    EXPECT_TRUE(Bottom()->IsInitialized());
    EXPECT_EQ(AmountText(), "5");
    // Replaced before the event is raised, because the bar reads the amount when it hears of the
    // reload.
    levels->board = std::make_shared<BoardConfig>(12);
    levels->configurationsUpdated.Raise();
    EXPECT_EQ(AmountText(), "12");
}

TEST_F(MenuBottomTest, PlayOpensThePreGameScreenWithEnoughSheepElseTheNotEnoughSheepPopup) {
    struct Case {
        int sheep;
        std::string opened;
    };
    // The board asks for five sheep, so exactly five is enough and four is the first amount that
    // leads to the popup.
    for (const auto& c : {Case{5, PRE_GAME}, Case{6, PRE_GAME}, Case{4, NOT_ENOUGH_SHEEP}, Case{0, NOT_ENOUGH_SHEEP}}) {
        probe->shown.clear();
        clickAnalytics->clicks.clear();
        flock()->SetAmount(c.sheep);
        PressPlay();
        EXPECT_EQ(clickAnalytics->clicks, (std::vector<std::string>{"play Lobby enriched"})) << c.sheep;
        EXPECT_EQ(probe->shown, (std::vector<std::string>{c.opened})) << c.sheep;
        EXPECT_EQ(flock()->GetAmount(), c.sheep) << "Play charges nothing";
        EXPECT_FALSE(Bottom()->IsWaitingForTutorial());
    }
}

TEST_F(MenuBottomTest, PressesWhileTheTutorialFinishesItsStepAreClickedButOpenOneScreen) {
    std::vector<Signals::TutorialStepFinishSignal> asked;
    // Keeps the signals without answering them, which leaves the first press waiting.
    auto tutorial = bus->SubscribeScoped<Signals::TutorialStepFinishSignal>(
        [&asked](const Signals::TutorialStepFinishSignal& s) { asked.push_back(s); });
    PressPlay();
    PressPlay();
    EXPECT_EQ(clickAnalytics->clicks.size(), 2u);
    // The second press finds the bar already waiting, so it is counted as a click but fires no
    // second signal.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].IsNeedToIncreaseStepId);
    EXPECT_TRUE(probe->shown.empty());
    EXPECT_TRUE(Bottom()->IsWaitingForTutorial());
    asked[0].RunOnFinishedEvent();
    asked[0].RunOnFinishedEvent();  // a second answer to the same press
    EXPECT_EQ(probe->shown, (std::vector<std::string>{PRE_GAME}));
    // Answered: the next press asks again.
    PressPlay();
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(MenuBottomTest, ATutorialThatAnswersAtOnceOpensTheScreenOnce) {
    // The answer comes from inside the signal's own callback, so the press must not be left marked
    // as waiting afterwards.
    auto tutorial = bus->SubscribeScoped<Signals::TutorialStepFinishSignal>(
        [](const Signals::TutorialStepFinishSignal& s) { s.RunOnFinishedEvent(); });
    PressPlay();
    EXPECT_EQ(probe->shown, (std::vector<std::string>{PRE_GAME}));
    EXPECT_FALSE(Bottom()->IsWaitingForTutorial());
}

TEST_F(MenuBottomTest, AnAnswerAfterTheMenuIsGoneOpensNothing) {
    std::vector<Signals::TutorialStepFinishSignal> asked;
    auto tutorial = bus->SubscribeScoped<Signals::TutorialStepFinishSignal>(
        [&asked](const Signals::TutorialStepFinishSignal& s) { asked.push_back(s); });
    PressPlay();
    ASSERT_EQ(asked.size(), 1u);
    // The kept signal outlives the controller, so its answer must not reach into the destroyed
    // menu.
    menu->Dispose();
    menu.reset();
    Frame();
    asked[0].RunOnFinishedEvent();
    EXPECT_TRUE(probe->shown.empty());
}

TEST_F(MenuBottomTest, TheBlockPanelSwallowsPlayWhileTheMenuIsBlocked) {
    bus->Fire(Signals::MainMenuBlockSignal(true));
    PressPlay();
    // No click at all shows that the tap never reached the button, not merely that Play declined
    // it.
    EXPECT_TRUE(clickAnalytics->clicks.empty());
    bus->Fire(Signals::MainMenuBlockSignal(false));
    PressPlay();
    EXPECT_EQ(probe->shown, (std::vector<std::string>{PRE_GAME}));
}

}  // namespace
}  // namespace RamfoldTests::MainMenu
