/*
 * Takes screens, popups and placed widgets through start-up, showing, model changes and disposal,
 * and checks each stage by the traces it leaves. The counter classes write their steps to the
 * fixture's journal, so one comparison proves both which steps ran and in what order, while the
 * log, the analytics and the UI loader show the other effects. Loads end on a later frame, so a
 * test has to step the loop through Finish or Frame before it looks at the result. Tests clear the
 * journal or the log between stages, so that a later comparison sees new entries only.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/MVC_UI/Base/ScreenBaseFixture.h"

namespace {

using namespace RamfoldTests::Counter;
using QuorvexGames::Ramfold::MVC::ViewTemplateMissingException;

struct ScreenBaseTest : ::testing::Test, ScreenBaseFixture {
    // Returns a screen that has finished start-up, with the journal emptied, so a test sees only
    // what it causes itself. The check is an EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    std::unique_ptr<TestCounterController> InitializedScreen(int startCount = 1) {
        auto screen = std::make_unique<TestCounterController>(canvas->Ref(), Services(), ContextScreen::Lobby, journal,
                                                              startCount);
        EXPECT_TRUE(Finish(screen->InitializeAsync()).IsCompletedSuccessfully());
        journal.clear();
        return screen;
    }
};

TEST_F(ScreenBaseTest, InitializeMakesTheViewFirstPlacesItAfterTheModelAndDrawsOnce) {
    TestCounterController screen(canvas->Ref(), Services(), ContextScreen::Lobby, journal, 3);
    EXPECT_EQ(uiLoader->GetPopup<TestCounterController>(), &screen) << "registered from its creation";
    EXPECT_FALSE(screen.IsInitialized());
    // The name carries no template arguments, so it does not tell which base the template was
    // given.
    EXPECT_EQ(screen.ClassName(), "CounterControllerOf") << "names its start-up step";

    auto init = Finish(screen.InitializeAsync());

    ASSERT_TRUE(init.IsCompletedSuccessfully());
    // The model step still finds the view under the canvas, so the move into the safe-area panel
    // comes later. The model is set to 3 before the controller listens to it, which is why 3 is
    // drawn once and not twice.
    EXPECT_EQ(journal, (Journal{"CreateView", "View.Initialize", "CreateModel, view under Canvas", "UpdateView 3"}));
    ASSERT_TRUE(screen.IsInitialized());
    auto& view = screen.View()->GetNode();
    EXPECT_EQ(view.Parent(), panel);
    EXPECT_FALSE(view.ActiveSelf()) << "stays as the template was saved";
    EXPECT_EQ(view.LocalScale().X, 1.0F);
    EXPECT_EQ(view.LocalScale().Y, 1.0F);
    // With zero offsets the view's edges lie exactly on its anchors after the move.
    EXPECT_EQ(view.OffsetMin().X, 0.0F);
    EXPECT_EQ(view.OffsetMin().Y, 0.0F);
    EXPECT_EQ(view.OffsetMax().X, 0.0F);
    EXPECT_EQ(view.OffsetMax().Y, 0.0F);
    EXPECT_EQ(screen.View()->CountText()->GetText(), "3");

    journal.clear();
    screen.Model()->SetCount(4);
    screen.Model()->SetCount(5);
    // Each change draws at once, with no frame in between, and two changes in a row are not merged
    // into one draw.
    EXPECT_EQ(journal, (Journal{"UpdateView 4", "UpdateView 5"}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ScreenBaseTest, ACanvasWithoutTheHelperLeavesTheViewWhereItWasMade) {
    // This canvas also has a SafeArea child and lacks only the helper component, so the placement
    // depends on the component and not on the child's name. Start-up still succeeds and the gap is
    // only logged.
    auto& bare = AddCanvas("Bare", false);
    TestCounterController screen(bare.Ref(), Services(), ContextScreen::Lobby, journal);

    ASSERT_TRUE(Finish(screen.InitializeAsync()).IsCompletedSuccessfully());

    EXPECT_EQ(screen.View()->GetNode().Parent(), &bare);
    EXPECT_TRUE(log.Contains("There is no script CanvasSafeZoneHelper at prefab TestCounterView"));
}

TEST_F(ScreenBaseTest, AMissingTemplateFailsTheStartUpWithTheErrorLine) {
    MissingViewController screen(canvas->Ref(), Services());

    auto init = Finish(screen.InitializeAsync());

    ASSERT_TRUE(init.IsFaulted());
    const std::string line = "You need to add RamfoldTests.Counter.MissingView prefab to addressables";
    std::string failure;
    // Result throws the failure held by the task. If nothing is thrown, the text stays empty and
    // the comparison below fails; an exception of another type escapes and fails the test.
    try {
        init.Result();
    } catch (const ViewTemplateMissingException& e) {
        failure = e.what();
    }
    EXPECT_EQ(failure, line);
    // The log holds the same message with two spaces before it and one after.
    EXPECT_EQ(log.Errors().back(), "  " + line + " ");
    EXPECT_FALSE(screen.IsInitialized());
}

TEST_F(ScreenBaseTest, ShowSendsAnImpressionOnlyOnceTheViewExists) {
    TestCounterController screen(canvas->Ref(), Services(), ContextScreen::Lobby, journal);
    screen.Show("Not_Set");
    // Not passed to Finish yet, so the next Show and Hide meet a controller whose start-up is
    // under way but which has no view.
    auto init = screen.InitializeAsync();
    screen.Show("Not_Set");  // the template is still loading
    screen.Hide();
    ASSERT_TRUE(Finish(std::move(init)).IsCompletedSuccessfully());
    // The early calls are dropped and not queued: no impression follows even after the view has
    // arrived.
    EXPECT_TRUE(analytics->impressions.empty());

    int shown = 0;
    int hidden = 0;
    auto onShown = screen.View()->OnShown.Subscribe([&] { ++shown; });
    auto onHide = screen.View()->OnHide.Subscribe([&] { ++hidden; });
    screen.Show("Settings");
    EXPECT_TRUE(screen.View()->GetNode().ActiveSelf());
    screen.Hide();
    EXPECT_FALSE(screen.View()->GetNode().ActiveSelf());

    // The first text is the context given to the constructor and the second the source given to
    // Show. Hide adds no entry.
    EXPECT_EQ(analytics->impressions, (std::vector<FakeAnalytics::Shown>{{"Lobby", "Settings", true}}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(ScreenBaseTest, APopupComesToTheFrontEveryTimeItIsShown) {
    TestCounterPopupController popup(canvas->Ref(), Services(), ContextScreen::Settings, journal);
    // The popup starts up before the screen, so its view takes index 0 and the screen's view index
    // 1. Only then can a move to the front be seen.
    ASSERT_TRUE(Finish(popup.InitializeAsync()).IsCompletedSuccessfully());
    auto screen = InitializedScreen();
    auto& popupView = popup.View()->GetNode();
    ASSERT_EQ(popupView.SiblingIndex(), 0);

    popup.Show("Lobby");
    EXPECT_EQ(popupView.SiblingIndex(), 1);
    // Puts the popup back at index 0 without hiding it, so the second Show has to move a popup
    // that is already active, and it sends an impression again.
    screen->View()->SetAsLastSibling();
    popup.Show("Shop");
    EXPECT_EQ(popupView.SiblingIndex(), 1);

    EXPECT_EQ(analytics->impressions,
              (std::vector<FakeAnalytics::Shown>{{"Settings", "Lobby", true}, {"Settings", "Shop", true}}));
}

TEST_F(ScreenBaseTest, SetModelDrawsAndFollowsTheModelItHolds) {
    auto screen = InitializedScreen(1);
    const auto first = screen->Model();
    auto second = std::make_shared<TestCounterModel>();
    second->SetCount(9);

    screen->SetModel(second);
    // Setting a model draws its present count, 9, without waiting for a change.
    EXPECT_EQ(journal, Journal{"UpdateView 9"});
    EXPECT_EQ(screen->View()->CountText()->GetText(), "9");
    journal.clear();
    first->SetCount(2);
    second->SetCount(10);
    EXPECT_EQ(journal, Journal{"UpdateView 10"}) << "the old model no longer draws";
    // Counts the listeners, which catches a subscription left behind even if it no longer draws.
    EXPECT_EQ(first->OnUpdated.Count(), 0U);

    screen->Dispose();
    EXPECT_EQ(second->OnUpdated.Count(), 0U) << "disposal stops listening to the model held";
}

// A refused model leaves the controller without a model and draws nothing,
// not even when the model it replaced changes.
TEST_F(ScreenBaseTest, RefusedModelsAreReportedByTheExpectedTypeAndNeverDrawn) {
    // A model of the wrong type and a null model take the same path and give the same error line.
    const std::vector<std::shared_ptr<BaseUIModel>> refused = {std::make_shared<OtherModel>(), nullptr};
    for (const auto& model : refused) {
        auto screen = InitializedScreen();
        const auto first = screen->Model();
        log.Clear();

        screen->SetModel(model);
        // Changes the replaced model, to prove that the refusal also ended the old subscription.
        first->SetCount(2);

        EXPECT_EQ(screen->Model(), nullptr);
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(log.Errors(),
                  (std::vector<std::string>{"  [BaseUIController] : Model type TestCounterModel does not match. "}));
        // Unregisters this screen before the next round makes another of the same type, since the
        // loader finds controllers by type.
        screen->Dispose();
    }
}

TEST_F(ScreenBaseTest, DisposeUnregistersReleasesAndDestroysTheView) {
    auto screen = InitializedScreen();
    // Keeps the model alive past disposal so that its listeners can still be counted.
    const auto model = screen->Model();
    ASSERT_EQ(assets->InstanceCount(), 1U);

    screen->Dispose();
    // Gives the destroyed view's node a frame to leave the panel before the children are counted.
    Frame();

    EXPECT_EQ(uiLoader->GetPopup<TestCounterController>(), nullptr);
    EXPECT_EQ(assets->InstanceCount(), 0U);
    EXPECT_EQ(screen->View(), nullptr);
    EXPECT_EQ(panel->ChildCount(), 0U);
    EXPECT_EQ(model->OnUpdated.Count(), 0U);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ScreenBaseTest, DisposeWithoutAViewStillUnregisters) {
    TestCounterController screen(canvas->Ref(), Services(), ContextScreen::Lobby, journal);

    screen.Dispose();

    EXPECT_EQ(uiLoader->GetPopup<TestCounterController>(), nullptr);
    // The missing view is reported as an error, but it does not keep the controller from being
    // unregistered.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"  [BaseUIController] : View does not set. "}));
}

struct ComponentControllerTest : ::testing::Test, ScreenBaseFixture {
    // The widget's template, with its view, placed in the panel as a template would hold it.
    TestCounterView& PlacedView() {
        auto made = Finish(assets->InstantiateAsync("TestCounterView", Engine::Scene::NodeObject::Wrap(*panel)));
        // Takes the first child, so the panel must be empty when this is called.
        auto* root = panel->Child(0);
        EXPECT_TRUE(made.IsCompletedSuccessfully() && root != nullptr);
        auto& view = root->AddComponent<TestCounterView>();
        // Set by hand because the widget controller receives a finished view and has no creation
        // step that would pass the journal on.
        view.journal = &journal;
        return view;
    }
};

TEST_F(ComponentControllerTest, InitializesItsAssignedViewShowsWithoutImpressionAndDisposesWhenDestroyed) {
    auto& view = PlacedView();
    auto& widget = canvas->CreateChild("Widget").AddComponent<TestCounterComponentController>();
    widget.SetView(&view);
    widget.Construct(nullptr, uiLoader, nullptr, analytics, nullptr);

    ASSERT_TRUE(Finish(widget.InitializeAsync()).IsCompletedSuccessfully());
    // There is no CreateView entry, since the view was assigned. The 7 is the count the widget's
    // own model starts with.
    EXPECT_EQ(journal, (Journal{"View.Initialize", "UpdateView 7"}));
    widget.Show("Shop");
    EXPECT_TRUE(view.GetNode().ActiveSelf());
    EXPECT_EQ(widget.Source(), "Shop");
    widget.Hide();
    EXPECT_FALSE(view.GetNode().ActiveSelf());
    // Analytics was handed over in Construct, so the empty list means that a widget sends no
    // impression, not that it had nowhere to send one.
    EXPECT_TRUE(analytics->impressions.empty());

    const auto model = widget.Model();
    // The view sits in the panel and not under the widget's node, so it goes away only because the
    // controller disposes of it.
    widget.GetNode().Destroy();
    Frame();
    EXPECT_EQ(model->OnUpdated.Count(), 0U);
    EXPECT_EQ(panel->ChildCount(), 0U) << "the view went with it";
}

TEST_F(ComponentControllerTest, RemembersTheSourceAndRefusesModelsWithoutDrawing) {
    auto& lonely = canvas->CreateChild("Lonely").AddComponent<TestCounterComponentController>();
    // With neither view nor services, Show and Hide just keep the source. Start-up is what fails
    // without a view.
    lonely.Show("Lobby");
    lonely.Hide();
    EXPECT_EQ(lonely.Source(), "Lobby");
    EXPECT_TRUE(Finish(lonely.InitializeAsync()).IsFaulted());

    auto& widget = canvas->CreateChild("Widget").AddComponent<TestCounterComponentController>();
    widget.SetView(&PlacedView());
    // Construct was not called here either, so start-up needs the view but not the services.
    ASSERT_TRUE(Finish(widget.InitializeAsync()).IsCompletedSuccessfully());
    const auto first = widget.Model();
    journal.clear();
    log.Clear();

    widget.SetModel(std::make_shared<OtherModel>());
    // As with screens, the replaced model must have no listener left after the refusal.
    first->SetCount(3);

    EXPECT_EQ(widget.Model(), nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"  [BaseUIController] : Model type TestCounterModel does not match. "}));
}

}  // namespace
