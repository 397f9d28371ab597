/*
 * Puts a blocker popup through block and unblock requests and checks three things: which look is
 * on show, whether taps reach what lies under it, and what it reports to analytics. Requests go in
 * through the fixture's Block helper, and results are read from the view's nodes, the recorded
 * impressions and click counters. Blocks are counted, so the tests raise and lower them in pairs,
 * except where an unpaired request is the point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/MVC_UI/Popups/PopupFixture.h"

namespace {

using namespace RamfoldTests::Popups;
using Shown = RamfoldTests::NullAnalytics::Shown;

struct BlockerTest : ::testing::Test, PopupFixture {
    std::unique_ptr<Popups::BlockerController> blocker = MakeBlocker();
    Engine::Scene::Node& View() { return blocker->View()->GetNode(); }
    // "hidden", "spinner" or "shield".
    std::string Look() {
        // The root is asked first, since the two state nodes have active flags of their own that
        // do not tell whether the popup shows.
        if (!View().ActiveSelf()) return "hidden";
        const bool spinner = blocker->View()->SpinnerState()->ActiveSelf();
        const bool shield = blocker->View()->TransparentState()->ActiveSelf();
        // Just one state may be active. Otherwise the text returned matches no expected look, and
        // the step fails.
        if (spinner == shield) return "both or neither";
        return spinner ? "spinner" : "shield";
    }
};

// One request and the look expected right after it. An unblock names a look too: the one it
// lowers.
struct Step {
    bool blocked;
    UIBlockerState look;
    const char* expected;
};
constexpr auto S = UIBlockerState::Spinner;
constexpr auto T = UIBlockerState::Transparent;

TEST_F(BlockerTest, BlocksAreCountedAndTheLatestRaisedLookShows) {
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"one block, one unblock", {{true, S, "spinner"}, {false, S, "hidden"}}},
        {"spinner then shield", {{true, S, "spinner"}, {true, T, "shield"}, {false, T, "spinner"}, {false, S, "hidden"}}},
        {"shield then spinner, shield lowered first",
         {{true, T, "shield"}, {true, S, "spinner"}, {false, T, "spinner"}, {false, S, "hidden"}}},
        {"two of a kind", {{true, T, "shield"}, {true, T, "shield"}, {false, T, "shield"}, {false, T, "hidden"}}},
        {"unblock while hidden", {{false, S, "hidden"}, {false, T, "hidden"}, {true, T, "shield"}, {false, T, "hidden"}}},
        {"lowered with another look", {{true, S, "spinner"}, {false, T, "hidden"}}},
        {"more unblocks than blocks", {{true, S, "spinner"}, {false, S, "hidden"}, {false, S, "hidden"}, {true, S, "spinner"}}},
    };
    // The cases share one blocker, and a case may end with a block still up, as the last one does,
    // so each starts by unblocking until the count is 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (blocker->BlockCount() > 0) Block(false, S);
        analytics->impressions.clear();
        std::size_t blocks = 0;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            Block(c.steps[i].blocked, c.steps[i].look);
            // Unblocks add no impression: "unblock while hidden" has four steps but expects one.
            blocks += c.steps[i].blocked ? 1 : 0;
            EXPECT_EQ(Look(), c.steps[i].expected) << "after step " << i;
        }
        // Every block is one impression of the blocker's context.
        EXPECT_EQ(analytics->impressions, std::vector<Shown>(blocks, Shown{"Not_Set", "Not_Set", true}));
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BlockerTest, ABlockStopsTapsOnWhatIsUnderItUntilTheLastUnblock) {
    auto& under = panel->CreateChild("Under");
    under.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    under.SetSizeDelta({0.0F, 0.0F});
    under.AddComponent<Engine::UI::Image>();
    auto& button = under.AddComponent<Engine::UI::Button>();
    under.SetAsFirstSibling();
    int clicks = 0;
    auto hook = button.OnClick.Subscribe([&] { ++clicks; });

    TapAt(540, 960);
    // Without this first click, a count that stays the same later would prove nothing.
    ASSERT_EQ(clicks, 1) << "the button takes taps while nothing blocks";
    for (auto look : {S, T}) {
        Block(true, look);
        Block(true, T);
        TapAt(540, 960);
        // Two blocks less one leave a count of 1, so the next tap must still be stopped.
        Block(false, T);
        TapAt(200, 300);
        EXPECT_EQ(clicks, 1) << "blocked with " << (look == S ? "spinner" : "shield");
        Block(false, look);
        TapAt(540, 960);
        EXPECT_EQ(clicks, 2) << "free again";
        // Back to 1, so that the second look is checked against the same numbers.
        clicks = 1;
    }
}

TEST_F(BlockerTest, ABlockRaisedOverAnOpenDialogComesInFrontOfIt) {
    auto dialog = MakeDialog();
    int accepted = 0;
    auto model = std::make_shared<Popups::DefaultDialogModel>();
    model->AcceptAction = [&] { ++accepted; };
    uiLoader->ShowPopup<Popups::DefaultDialogController>("Shop")->SetModel(model);
    auto& accept = dialog->View()->AcceptButton()->GetNode();

    Block(true, T);
    Tap(accept);
    EXPECT_EQ(accepted, 0);
    Block(false, T);
    // The same tap now gets through, which shows that the blocker stopped the first one and not a
    // dead button.
    Tap(accept);
    EXPECT_EQ(accepted, 1);
}

TEST_F(BlockerTest, TheSpinnerTurnsWhileShown) {
    Block(true, S);
    auto* spinner = blocker->View()->SpinnerState()->Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    std::vector<float> angles;
    for (int i = 0; i < 3; ++i) {
        loop.AdvanceTime(200.0);
        angles.push_back(spinner->LocalRotation());
    }
    // Only neighbouring samples, 200 ms apart, have to differ; speed and direction are left open.
    EXPECT_NE(angles[0], angles[1]);
    EXPECT_NE(angles[1], angles[2]);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BlockerTest, DisposeStopsListening) {
    blocker->Dispose();
    EXPECT_EQ(bus->SubscriberCount<BlockerAppSignal>(), 0U);
    Block(true, S);
    EXPECT_TRUE(analytics->impressions.empty());
}

}  // namespace
