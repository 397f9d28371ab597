/*
 * Checks the exit-game popup against a started match: the sheep loss it announces, and what
 * staying, leaving or hiding does to the match. Pauses are set on the match by reason, the popup's
 * buttons are pressed directly, and the outcome is read from the match and from the calls its
 * latest flow recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/MVC_UI/Popups/NetworkPopupFixture.h"

namespace {

using namespace RamfoldTests::NetworkPopups;
using QuorvexGames::Ramfold::GamePlay::Data::MatchPauseReason;

struct ExitGameTest : ::testing::Test, NetworkPopupFixture {
    ExitGameTest() {
        MakeExitGame();
        auto start = match->InitializeAsync();
        match->Start();
    }
    bool Shown() const { return exitGame->View()->GetNode().ActiveSelf(); }
    bool Left() const {
        const auto& calls = flows->Last()->calls;
        // rfind with position 0 is a prefix test, so an entry that merely contains "Leave" further
        // on does not count.
        return std::any_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Leave", 0) == 0; });
    }
};

TEST_F(ExitGameTest, ShowsTheBoardsSheepOfTheCurrentLevelInTheTemplatesWording) {
    auto* popup = uiLoader->ShowPopup<Popups::ExitGameController>("Settings");
    ASSERT_EQ(popup, exitGame.get());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(exitGame->View()->SheepLoseText()->GetText(), "You will lose 7 sheep");
    EXPECT_EQ(recorder->impressions.back(), (RamfoldTests::NullAnalytics::Shown{"Exit_Game", "Settings", true}));

    levels->board = std::make_shared<Board>(12);  // a level-up since
    exitGame->Show("Settings");
    EXPECT_EQ(exitGame->View()->SheepLoseText()->GetText(), "You will lose 12 sheep");

    // Without a board the popup still shows, keeping the last number, 12, and logging the problem.
    levels->board = nullptr;
    exitGame->Show("Settings");
    EXPECT_EQ(exitGame->View()->SheepLoseText()->GetText(), "You will lose 12 sheep");
    EXPECT_TRUE(log.Contains("[ExitGameController] : no board configuration"));
}

// Both buttons hide the popup before they act on the match.
TEST_F(ExitGameTest, StayResumesTheMatchAndLeaveEndsIt) {
    // Stay goes first, because a recorded Leave call would make Left() true for a later pass on
    // the same flow.
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leave" : "stay");
        match->SetPaused(MatchPauseReason::Settings, true);
        exitGame->Show("Settings");
        // Starting from true makes the check below fail if no resume is ever reported.
        bool shownWhenResumed = true;
        auto paused = match->Paused().Subscribe([&](bool p) {
            if (!p) shownWhenResumed = Shown();
        });

        auto* button = leave ? exitGame->View()->LeaveButton() : exitGame->View()->StayButton();
        button->Press();

        EXPECT_FALSE(Shown());
        EXPECT_EQ(Left(), leave);
        if (!leave) {
            EXPECT_FALSE(match->Paused().Value());
            EXPECT_FALSE(shownWhenResumed);
        }
        // The subscription writes to a local of this pass, so it is dropped before the pause is
        // lifted for the next one.
        paused.Dispose();
        match->SetPaused(MatchPauseReason::Settings, false);
    }
}

// Leaving ends the match the settings paused: their hold goes with it, so the next match's clock runs.
TEST_F(ExitGameTest, LeavingLiftsTheSettingsPause) {
    // Pause reasons are separate holds: leaving must release Settings and leave Network in place.
    match->SetPaused(MatchPauseReason::Network, true);
    match->SetPaused(MatchPauseReason::Settings, true);
    exitGame->Show("Settings");
    exitGame->View()->LeaveButton()->Press();
    EXPECT_TRUE(Left());
    EXPECT_FALSE(match->IsPausedBy(MatchPauseReason::Settings));
    EXPECT_TRUE(match->IsPausedBy(MatchPauseReason::Network));
    match->SetPaused(MatchPauseReason::Network, false);
}

// The game-over popup reaches it through the UI loader when the match ends.
TEST_F(ExitGameTest, TheEndOfTheMatchHidesIt) {
    exitGame->Show("Settings");
    auto* found = uiLoader->GetPopup<Popups::ExitGameController>();
    ASSERT_EQ(found, exitGame.get());
    found->Hide();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Left());
    exitGame->View()->StayButton()->Press();
    EXPECT_FALSE(Shown());
}

}  // namespace
