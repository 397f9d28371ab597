/*
 * Checks how the loading screen merges two progress sources: a timed fake one that adds 1% per
 * cycle and the launcher's real one, raised by hand. Time is simulated, so tests step frames or
 * advance milliseconds and then read the model, the eased bar and the text. The fake source runs
 * only while the checker reports a network, which lets a test freeze it and look at the rest
 * alone. Start must come before the progress helpers, since there is no model or view until the
 * screen is initialised.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/game/MVC_UI/Screens/Loading/LoadingScreenFixture.h"

namespace {

using namespace RamfoldTests::Loading;

struct LoadingScreenTest : ::testing::Test, LoadingScreenFixture {
    // Steps frames until the fake progress has taken n more steps.
    void FakeCycles(int n) {
        // The target is relative to the progress already shown, so after a real 0.5 ten cycles
        // lead from 50 to 60. The loop gives up after 20 frames per cycle, and the assertion then
        // reports the shortfall. With n = 0 no frame runs.
        const int target = Steps() + n;
        for (int frame = 0; frame < 20 * n && Steps() < target; ++frame) Frame();
        ASSERT_EQ(Steps(), target);
    }
    // Lets the bar finish easing while the fake progress is held offline.
    void Settle() {
        // Offline first, or the fake source would add steps during the 600 ms that the half-second
        // ease needs. The checker stays offline afterwards, so a caller that goes on must switch
        // it back.
        checker->available = false;
        Advance(600.0);
    }
};

TEST_F(LoadingScreenTest, TheFakeProgressReaches92PercentAfter92CyclesOf80MsAndStops) {
    Start();
    EXPECT_EQ(Progress(), 0.0F);
    EXPECT_EQ(Text(), "0%");

    // This is 7340 ms, 20 ms short of 92 full cycles, so the last step cannot have been taken yet.
    Advance(92 * 80.0 - 20.0);
    EXPECT_LT(Steps(), 92) << "every cycle waits 80 ms and at least one frame";
    Advance(10000.0);
    EXPECT_EQ(Steps(), 92);
    EXPECT_EQ(Text(), "92%");
    Advance(10000.0);
    EXPECT_EQ(Steps(), 92) << "it stops at the threshold";
    EXPECT_TRUE(log.Errors().empty());
}

struct BarCase {
    const char* name;
    std::vector<float> realBefore;  // launcher values before the fake cycles
    int fakeCycles;
    std::vector<float> realAfter;
    float expected;
    const char* text;
};

// The bar shows the larger of the two sources and, frame by frame, never goes back.
TEST_F(LoadingScreenTest, TheBarShowsTheLargerOfFakeAndRealProgressAndNeverGoesBack) {
    // Each row runs its launcher values before the cycles, then the cycles, then the later values.
    // In the fifth row 0.5 comes first and ten steps of 0.01 bring the bar to 0.6, while a smaller
    // late value, as in the second row, is ignored.
    const std::vector<BarCase> cases = {
        {"fake alone", {}, 30, {}, 0.30F, "30%"},
        {"a smaller real value leaves the fake one", {}, 55, {0.4F}, 0.55F, "55%"},
        {"a larger real value wins", {}, 10, {0.6F}, 0.6F, "60%"},
        {"a real value never lowers the bar", {}, 5, {0.7F, 0.3F}, 0.7F, "70%"},
        {"the fake progress creeps on from a real value", {0.5F}, 10, {}, 0.6F, "60%"},
        {"a real 1.0 fills the bar", {}, 20, {1.0F}, 1.0F, "100%"},
        {"launcher values above 1 show as 100 %", {}, 0, {0.5F, 1.83F}, 1.0F, "100%"},
        {"a negative value changes nothing", {}, 12, {-0.5F}, 0.12F, "12%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        checker->available = true;
        Start();
        float lastBar = Bar();
        auto watch = loop.AddTick([&](float) {
            EXPECT_GE(Bar(), lastBar);
            lastBar = Bar();
        });
        for (float value : c.realBefore) Real(value);
        FakeCycles(c.fakeCycles);
        for (float value : c.realAfter) Real(value);
        Settle();
        // The tick holds a reference to lastBar, which ends with this iteration, so it must be
        // removed before the loop goes round.
        loop.RemoveTick(watch);

        EXPECT_NEAR(Progress(), c.expected, 1e-4);
        EXPECT_NEAR(Bar(), c.expected, 1e-4) << "eased to the model within 0.5 s";
        EXPECT_EQ(Text(), c.text);
        // The launcher is shared by all rows; a disposed screen no longer follows it when the next
        // row raises its values.
        screen->Dispose();
    }
}

TEST_F(LoadingScreenTest, ARealProgressOf1FillsTheBarWithinHalfASecond) {
    Start();
    Real(1.0F);
    Advance(250.0);
    EXPECT_GT(Bar(), 0.3F);
    EXPECT_LT(Bar(), 0.7F) << "eases rather than jumps";
    Real(0.5F);  // a later, smaller value must not restart the ease
    // 510 ms have passed since the real 1.0, just over the half second. An ease restarted at 250
    // ms would still be under way here, and the exact 1.0 below would fail.
    Advance(260.0);
    EXPECT_EQ(Bar(), 1.0F);
    EXPECT_EQ(Text(), "100%");
}

TEST_F(LoadingScreenTest, ALauncherValueAbove1IsStoredThenClampedWithinTheSameUpdate) {
    Start();
    // Without a network the fake source adds no updates, so the recorded ones come from the single
    // launcher value.
    checker->available = false;
    std::vector<float> seen;
    auto onUpdated = screen->Model()->OnUpdated.Subscribe([&] { seen.push_back(Progress()); });
    Real(1.83F);
    EXPECT_EQ(seen, (std::vector<float>{1.83F, 1.0F}));
}

TEST_F(LoadingScreenTest, ShownFromTheLoadingScreenTheBarStartsFullAndNothingRuns) {
    Start("Loading_Screen");
    EXPECT_EQ(Bar(), 1.0F);
    EXPECT_EQ(Text(), "100%");
    int updates = 0;
    auto onUpdated = screen->Model()->OnUpdated.Subscribe([&] { ++updates; });
    Advance(2000.0);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Progress(), 1.0F);
}

TEST_F(LoadingScreenTest, TheFakeProgressPausesWhileOfflineAndResumes) {
    Start();
    FakeCycles(5);
    checker->available = false;
    Advance(3000.0);
    EXPECT_EQ(Steps(), 5) << "at most the cycle under way when the network went";
    Real(0.2F);
    EXPECT_NEAR(Progress(), 0.2F, 1e-6) << "real progress still counts";
    checker->available = true;
    Advance(1000.0);
    // Counting starts at 20, not 5, because the real 0.2 moved the model on. One second then adds
    // between 5 and 10 steps.
    EXPECT_GT(Steps(), 24);
    EXPECT_LE(Steps(), 30);
}

// Hidden, the screen neither creeps on nor follows the launcher; shown again it
// goes on from where the bar stood, at the same pace.
TEST_F(LoadingScreenTest, HidingStopsTheFakeProgressAndShowingAgainGoesOnFromTheBar) {
    Start();
    FakeCycles(20);
    screen->Hide();
    Advance(5000.0);
    Real(0.5F);
    EXPECT_EQ(Steps(), 20);

    screen->Show("Not_Set");
    EXPECT_NEAR(Bar(), 0.2F, 1e-4) << "the bar does not fall back to the start value";
    EXPECT_EQ(Text(), "20%");
    Advance(1000.0);
    // One second adds 9 to 11 steps to the 20 from before. Had the 0.5 raised while hidden been
    // taken in, the count would start at 50.
    EXPECT_GE(Steps(), 29);
    EXPECT_LE(Steps(), 31);
    Real(0.5F);
    EXPECT_NEAR(Progress(), 0.5F, 1e-6) << "shown again, it follows the launcher";
}

// Showing twice must not leave two runs, each adding its steps.
TEST_F(LoadingScreenTest, ASecondShowDoesNotDoubleTheSpeed) {
    Start();
    Advance(2000.0);
    const int once = Steps();
    screen->Show("Not_Set");
    screen->Show("Not_Set");
    Advance(2000.0);
    // The second two seconds must add as many steps as the first, give or take one; two parallel
    // runs would add about twice as many.
    EXPECT_GE(Steps() - once, once - 1);
    EXPECT_LE(Steps() - once, once + 1);
}

// Disposed, the waits of the run fail: the bar must stay where it is rather
// than run up to the threshold at once.
TEST_F(LoadingScreenTest, DisposingStopsTheFakeProgressWithoutAJump) {
    Start();
    FakeCycles(10);
    // Taken before Dispose, so that the progress can still be read afterwards without going
    // through the screen.
    auto model = screen->Model();
    screen->Dispose();
    Advance(3000.0);
    EXPECT_NEAR(model->LoadingProgress(), 0.10F, 1e-4);
    Real(0.7F);
    EXPECT_NEAR(model->LoadingProgress(), 0.10F, 1e-4) << "no longer follows the launcher";

    // A controller destroyed while its run waits: the run ends without touching it.
    Start();
    Frame();
    screen.reset();
    Advance(1000.0);
}

TEST_F(LoadingScreenTest, AFailedWaitEndsTheFakeProgressWithoutAStep) {
    Start();
    FakeCycles(3);
    checker->throwing = true;
    Advance(2000.0);
    EXPECT_EQ(Steps(), 3);
    EXPECT_TRUE(log.Contains("[LoadingController] : fake progress stopped: the checker broke"));
    // A working checker does not revive the run: the failure ended it for good, and only launcher
    // values move the bar from here.
    checker->throwing = false;
    Advance(1000.0);
    EXPECT_EQ(Steps(), 3) << "the run has ended";
    Real(0.5F);
    EXPECT_NEAR(Progress(), 0.5F, 1e-6);
}

TEST_F(LoadingScreenTest, ShowBeforeInitialisationDoesNothing) {
    // Made without Start, so InitializeAsync never runs and Model stays null; Progress and Bar
    // cannot be used in this test.
    screen = MakeScreen();
    screen->Show("Not_Set");
    screen->Hide();
    Real(0.5F);
    Advance(500.0);
    EXPECT_TRUE(analytics->impressions.empty());
    EXPECT_EQ(screen->Model(), nullptr);
}

TEST_F(LoadingScreenTest, ShowSendsTheLoadingScreenImpression) {
    Start();
    EXPECT_EQ(analytics->impressions, (std::vector<RamfoldTests::Counter::FakeAnalytics::Shown>{{"Loading_Screen", "Not_Set", true}}));
    EXPECT_TRUE(screen->View()->GetNode().ActiveSelf());
    EXPECT_EQ(screen->View()->GetNode().Parent(), panel);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(LoadingViewText, ThePercentageRoundsHalvesToEven) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.125 and 0.375 are exact in binary, so they give true halves: 12.5 goes down to the even 12
    // and 37.5 up to the even 38. Rounding halves up would show 13%.
    const std::vector<Case> cases = {{0.0F, "0%"},      {0.125F, "12%"}, {0.375F, "38%"}, {0.5F, "50%"},
                                     {0.994F, "99%"},   {0.996F, "100%"}, {1.0F, "100%"}, {0.92F, "92%"},
                                     {0.0049F, "0%"},   {0.0051F, "1%"}};
    for (const auto& c : cases) EXPECT_EQ(LoadingView::ProgressText(c.value), c.text) << c.value;
}

}  // namespace
