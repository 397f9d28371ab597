/*
 * Checks the life of the no-connection popup: it opens when the checker reports the network gone,
 * stays up when the network returns, and closes after a successful retry. A retry raises the
 * spinner, checks the connection and pauses; in the main scene it then starts the back end if
 * there is no player, reloads the levels and writes the state before closing the popup. The tests
 * press the button, run the clock and compare counters, spinner signals and clicks. A retry's
 * outcome is read after FinishRetry, because the run goes on over many frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/MVC_UI/Popups/NetworkPopupFixture.h"

namespace {

using namespace RamfoldTests::NetworkPopups;
using Engine::Net::SimulatedNetwork;
using ClickList = std::vector<std::string>;
// The first click is logged at the press and the second when the run ends, after a success and a
// failure alike. A run cut off by disposal has just the first.
const ClickList RETRY_RUN = {"retry_connection", "exit_retry_connection"};

struct NoInternetTest : ::testing::Test, NetworkPopupFixture {
    NoInternetTest() {
        MakeNoInternet();
        noInternet->Hide();  // the initializers hide every screen
    }
};

TEST_F(NoInternetTest, OpensWhenTheNetworkGoesAndStaysUntilARetry) {
    EXPECT_TRUE(recorder->closed.empty()) << "a hide that ends no showing reports nothing";
    EXPECT_EQ(noInternet->View()->GetNode().Parent(), panel);

    LoseNetwork();
    // Fatal, because the next lines read the first two entries. More than two are allowed.
    ASSERT_GE(recorder->impressions.size(), 2U);
    EXPECT_EQ(recorder->impressions[0], (RamfoldTests::NullAnalytics::Shown{"No_Internet", "No_Internet", true}));
    EXPECT_EQ(recorder->impressions[1], recorder->impressions[0]) << "the base's and the popup's own";

    RestoreNetwork();
    EXPECT_TRUE(Shown()) << "the network coming back does not close it";
    EXPECT_FALSE(checker->IsAvailable()) << "the checker waits for the retry";
    EXPECT_TRUE(recorder->clicks.empty());
    EXPECT_TRUE(recorder->closed.empty());
}

// The main-scene branch, with and without a player on the back end. The time on
// screen runs from the first showing, although the returning network showed it again.
TEST_F(NoInternetTest, HidingEveryScreenLeavesItUp) {
    LoseNetwork();
    ASSERT_TRUE(Shown());
    // The sweep that hides screens must pass this popup by while the network is still gone.
    uiLoader->HideAllScreens();
    EXPECT_TRUE(Shown());
}

TEST_F(NoInternetTest, ARetryWithTheNetworkBackBringsTheBackEndUpToDateThenCloses) {
    for (const bool hasPlayer : {true, false}) {
        SCOPED_TRACE(hasPlayer ? "player" : "no player");
        // The second pass takes the player away, so the retry must run the live-ops start-up once.
        // With a player it must run none, and the rest of the pass is the same for both.
        if (!hasPlayer) backEnd->player.reset();
        backEnd->startups = backEnd->backendWrites = levels->refreshes = 0;
        recorder->clicks.clear();
        recorder->closed.clear();
        blocker.clear();

        LoseNetwork();
        const double shownAt = loop.UnscaledTime();
        const auto impressions = recorder->impressions.size();
        RestoreNetwork();
        EXPECT_GT(recorder->impressions.size(), impressions) << "shown again while back, waiting for retry";
        bool shownAtWrite = false;
        // Counters cannot show order afterwards, so this callback looks at the popup at the very
        // moment of the write.
        backEnd->onWrite = [&] { shownAtWrite = Shown(); };

        PressRetry();
        EXPECT_EQ(blocker, std::vector<bool>{true});
        ASSERT_TRUE(StepUntilShown(false, 3000));
        const double hiddenAt = loop.UnscaledTime();
        // The popup is already hidden, but the run may still have its last steps to do, such as
        // lowering the spinner and logging the second click.
        FinishRetry();

        EXPECT_EQ(backEnd->startups, hasPlayer ? 0 : 1);
        EXPECT_EQ(levels->refreshes, 1);
        EXPECT_EQ(backEnd->backendWrites, 1);
        EXPECT_TRUE(shownAtWrite) << "the state is sent before the popup closes";
        EXPECT_EQ(blocker, (std::vector<bool>{true, false}));
        EXPECT_EQ(Clicks(), RETRY_RUN);
        ASSERT_EQ(recorder->closed.size(), 1U);
        // Both times come from the loop's unscaled clock, so the difference must match almost
        // exactly. A timer restarted by the second showing would report too little.
        EXPECT_NEAR(recorder->closed[0], hiddenAt - shownAt, 1e-9);
        EXPECT_TRUE(checker->IsAvailable());
    }
}

TEST_F(NoInternetTest, ARetryInTheBootstrapSceneOnlyHandsTheNetworkBack) {
    scenesLoader->name = "Bootstrap";
    // In the main scene a missing player would force a start-up, so zero start-ups below shows
    // that the Bootstrap scene takes the shorter branch.
    backEnd->player.reset();
    LoseNetwork();
    RestoreNetwork();

    PressRetry();
    FinishRetry();

    EXPECT_FALSE(Shown());
    EXPECT_TRUE(checker->IsAvailable()) << "the waiting start-up may go on";
    EXPECT_EQ(backEnd->startups, 0);
    EXPECT_EQ(levels->refreshes, 0);
    EXPECT_EQ(backEnd->backendWrites, 0);
    EXPECT_EQ(blocker, (std::vector<bool>{true, false}));
    EXPECT_EQ(Clicks(), RETRY_RUN);
    EXPECT_EQ(recorder->closed.size(), 1U);
}

// Still offline, or the back end failing to come up to date: the spinner comes
// down, the popup stays and a later retry is accepted.
TEST_F(NoInternetTest, AFailedRetryLowersTheSpinnerAndKeepsThePopup) {
    struct Case {
        const char* name;
        bool online;
        bool failStartup;
        bool failRefresh;
        const char* error;
    };
    const Case cases[] = {
        {"still offline", false, false, false, nullptr},
        {"start-up fails", true, true, false, "the SDK did not start"},
        {"reload fails", true, false, true, "a record could not be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a player the online rows have to pass through the start-up. The second row fails
        // there; the third gets a new player and fails one step later, at the reload.
        backEnd->player.reset();
        backEnd->failStartup = c.failStartup;
        levels->refreshFails = c.failRefresh;
        blocker.clear();
        recorder->clicks.clear();
        log.Clear();
        LoseNetwork();
        if (c.online) RestoreNetwork();

        PressRetry();
        loop.AdvanceTime(500);
        EXPECT_EQ(blocker, std::vector<bool>{true}) << "the spinner is up during the check and the pause";
        FinishRetry();

        EXPECT_TRUE(Shown());
        EXPECT_EQ(blocker, (std::vector<bool>{true, false}));
        EXPECT_EQ(Clicks(), RETRY_RUN);
        EXPECT_TRUE(recorder->closed.empty());
        if (c.error != nullptr) {
            EXPECT_TRUE(log.Contains(c.error)) << "the failure is logged";
        } else {
            EXPECT_TRUE(log.Errors().empty());
        }
        PressRetry();
        EXPECT_TRUE(noInternet->IsRetryRunning()) << "a later retry is accepted";
        FinishRetry();
        // The next row begins by losing the network, so it has to be online first. The popup
        // itself is still up from this row.
        SimulatedNetwork::SetOnline(true);
    }
}

TEST_F(NoInternetTest, PressesWhileARetryRunsAreRefused) {
    LoseNetwork();
    RestoreNetwork();

    // Three presses, one of them during the pause, must leave the traces of a single run. A second
    // run would show up as extra clicks, another spinner pair and a second refresh and write.
    PressRetry();
    PressRetry();
    loop.AdvanceTime(600);  // in the pause
    PressRetry();
    FinishRetry();

    EXPECT_EQ(Clicks(), RETRY_RUN);
    EXPECT_EQ(blocker, (std::vector<bool>{true, false}));
    EXPECT_EQ(levels->refreshes, 1);
    EXPECT_EQ(backEnd->backendWrites, 1);
    EXPECT_EQ(recorder->closed.size(), 1U);
}

// The network goes again while the live-ops start-up of a retry still waits:
// that retry gives up the spinner, and the next one waits for the same start-up.
TEST_F(NoInternetTest, ARunningLiveOpsStartUpIsAwaitedNeverStartedTwice) {
    backEnd->player.reset();
    backEnd->holdStartup = true;
    LoseNetwork();
    RestoreNetwork();
    PressRetry();
    loop.AdvanceTime(1500);
    ASSERT_EQ(backEnd->startups, 1);
    ASSERT_TRUE(noInternet->IsRetryRunning());

    // The start-up is still open, so the retry can end here just because the network has gone. The
    // 8000 ms give the checker time to notice the loss.
    SimulatedNetwork::SetOnline(false);
    loop.AdvanceTime(8000);
    FinishRetry();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(blocker, (std::vector<bool>{true, false}));
    EXPECT_EQ(Clicks(), RETRY_RUN);

    RestoreNetwork();
    PressRetry();
    loop.AdvanceTime(1500);
    EXPECT_EQ(backEnd->startups, 1) << "no second start-up";
    EXPECT_EQ(blocker, (std::vector<bool>{true, false, true}));
    // Completes the one start-up begun by the first retry, and the second retry goes on from
    // there. The first never reached the reload, hence one refresh and one write in total.
    backEnd->FinishStartup();
    FinishRetry();

    EXPECT_EQ(backEnd->startups, 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(levels->refreshes, 1);
    EXPECT_EQ(backEnd->backendWrites, 1);
    EXPECT_EQ(blocker, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(recorder->closed.size(), 1U);
}

TEST_F(NoInternetTest, DisposalDuringARetryLowersTheSpinnerAndEndsTheRun) {
    LoseNetwork();
    PressRetry();
    loop.AdvanceTime(100);

    noInternet->Dispose();
    // Long enough for any step left over from the retry to run; it must add no spinner signal and
    // no second click.
    loop.AdvanceTime(4000);

    EXPECT_EQ(blocker, (std::vector<bool>{true, false}));
    EXPECT_EQ(Clicks(), ClickList{"retry_connection"});
    EXPECT_FALSE(noInternet->IsRetryRunning());
    // The popup is already disposed. Clearing the pointer keeps the fixture's destructor, which
    // skips a null one, from disposing it again.
    noInternet.reset();
}

// Before the facade is ready the popup's events go straight to the SDK, in lower case.
TEST_F(NoInternetTest, EventsGoThroughTheFacadeOnceReadyAndStraightToTheSdkBefore) {
    using Sdk = Engine::Sdk::Analytics;
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "facade ready" : "facade not ready");
        recorder->inited = ready;
        recorder->clicks.clear();
        recorder->closed.clear();
        Sdk::ClearLoggedEvents();
        LoseNetwork();
        RestoreNetwork();
        PressRetry();
        FinishRetry();

        std::vector<std::string> direct;
        for (const auto& event : Sdk::LoggedEvents()) {
            std::string line = event.Name;
            for (const auto& p : event.Parameters) {
                line += " " + p.Name + "=";
                // Text values are copied as they are, but a double becomes the word seconds,
                // because the time on screen depends on how many frames the run took.
                if (const auto* text = std::get_if<std::string>(&p.Val)) line += *text;
                if (std::holds_alternative<double>(p.Val)) line += "seconds";
            }
            direct.push_back(line);
        }
        if (ready) {
            EXPECT_TRUE(direct.empty());
            EXPECT_EQ(Clicks(), RETRY_RUN);
            EXPECT_EQ(recorder->closed.size(), 1U);
        } else {
            // One impression and the three closing events make at least four, which also makes the
            // step back from end() valid. The number of impressions between may vary, so the test
            // compares the first event and the last three. The close event falls between the two
            // clicks.
            ASSERT_GE(direct.size(), 4U);
            EXPECT_EQ(direct.front(), "impression shown_object=no_internet source=no_internet");
            const std::vector<std::string> tail(direct.end() - 3, direct.end());
            EXPECT_EQ(tail, (std::vector<std::string>{"click clicked_object=retry_connection source=no_internet",
                                                      "no_connection_closed duration_seconds=seconds",
                                                      "click clicked_object=exit_retry_connection source=no_internet"}));
            EXPECT_TRUE(recorder->clicks.empty());
            EXPECT_TRUE(recorder->closed.empty());
        }
    }
}

}  // namespace
