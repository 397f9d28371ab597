/*
 * Runs the tutorial overlay with its step panels, mentors and pointing hands, frame by frame on a
 * manual clock. A test calls Start to build the controller from the bindings made in the fixture's
 * constructor, then Open to show the overlay and give it a step id; the step's record supplies the
 * mentor's text and the hand's timing. Later frames let fades, delays and tap intervals pass, and
 * the helpers read the resulting state from the node tree. Signals go over the bus in both
 * directions: finished steps come out and booster drags go in.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/DI/DiContainer.h"
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/TutorialScreenPoints.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialComponentTypes.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialController.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Tutorial.h"
#include "game/Signals/BoosterDragSignal.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace {

namespace Tut = QuorvexGames::Ramfold::MVC::Popups::Tutorial;
namespace Hand = Tut::Components::Hand;
namespace Mentor = Tut::Components::SheepMentor;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
using QuorvexGames::Ramfold::Signals::BoosterDragSignal;
using QuorvexGames::Ramfold::Signals::TutorialStepFinishSignal;

// Step records as the live configuration gives them.
class FakeTutorialConfig : public Configs::ITutorialConfig {
public:
    // The record's own name is not padded, such as "Step2", unlike the panel's node name in the
    // view.
    void Add(int id, int mentorId, float y, std::string text, bool hand, float interval, bool force) {
        _steps.push_back(std::make_shared<Configs::TutorialStep>(id, "Step" + std::to_string(id), true,
                                                                Configs::TutorialMentor(mentorId, y, std::move(text)),
                                                                Configs::TutorialHand(hand, interval, force)));
    }
    const std::vector<std::shared_ptr<const Configs::ITutorialStep>>& Steps() const override { return _steps; }
    // Searches in the order of adding and returns null for an id without a record, such as 20 in
    // the first test.
    std::shared_ptr<const Configs::ITutorialStep> GetTutorialStepById(int id) const override {
        for (const auto& step : _steps) {
            if (step->StepId() == id) return step;
        }
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<const Configs::ITutorialStep>> _steps;
};

// The real "TutorialView" template with its panels, hands and mentors, on the manual clock.
struct TutorialFixture : RamfoldTests::Popups::PopupFixture {
    TutorialFixture() {
        // Needs the tween manager, which the base fixture's constructor has already created, and
        // has to run before Start builds the view.
        Tut::RegisterTutorialComponents(*registry, animation.Tweens);
        bus->DeclareSignal<TutorialStepFinishSignal>();
        bus->DeclareSignal<BoosterDragSignal>();
        // Both signals are declared first, then the subscription is made. It stays alive as long
        // as the handle is kept.
        finishes = bus->SubscribeScoped<TutorialStepFinishSignal>(
            [this](const TutorialStepFinishSignal& s) { increases.push_back(s.IsNeedToIncreaseStepId); });
        // The four records cover the hand's variants: step 1 taps at 2 s intervals and forces its
        // action, step 2 has no hand, step 3 has a hand that neither taps nor forces, and step 14
        // forces without tapping.
        records->Add(1, 1, -560.0F, "Tap a tile.", true, 2.0F, true);
        records->Add(2, 0, 240.0F, "You found a sheep!", false, 0.0F, false);
        records->Add(3, 1, -560.0F, "Next to it!", true, 0.0F, false);
        records->Add(14, 1, -560.0F, "Drag it!", true, 0.0F, true);
        // Reads the records when asked, so steps added after this line are still found.
        configs->Provide<Configs::ITutorialConfig>([this](int) { return records; });
        container->BindInstance<Engine::DI::SignalBus>(bus);
        container->BindInstance<Configs::IConfigService>(configs);
        container->BindInstance(Mentor::MentorTemplateDatabase::FromAssets(assets, registry));
    }

    // Kept apart from the constructor so that a test can first delay the configuration or place
    // nodes under the overlay.
    void Start() {
        popup = std::make_unique<Tut::TutorialController>(canvas->Ref(), uiLoader, assetLoader, analytics, nullptr,
                                                          container);
        auto init = Finish(popup->InitializeAsync());
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        Frame();
    }
    void Open(int stepId) {
        // Showing the overlay does not choose a step; the panel comes with the model set on the
        // next line.
        uiLoader->ShowPopup<Tut::TutorialController>("TutorialStepTest");
        popup->SetModel(std::make_shared<Tut::TutorialModel>(stepId));
    }
    void Run(double seconds) {
        // Sixty frames make a second, and the added 0.5 rounds to the nearest frame: 0.1 s gives
        // 6.5, cut to 6 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
    }
    Engine::Scene::Node& Panel(int id) {
        char name[16];
        // Two digits with a leading zero: id 2 finds "Step02" and id 14 finds "Step14".
        std::snprintf(name, sizeof name, "Step%02d", id);
        return *popup->View()->GetNode().Find(name);
    }
    Hand::HandView& HandOf(int id) { return *Panel(id).Find("Hand")->GetComponent<Hand::HandView>(); }
    Hand::HandController& HandControllerOf(int id) {
        return *Panel(id).Find("Hand")->GetComponent<Hand::HandController>();
    }
    Engine::Scene::Node& Pointer(int id) { return *Panel(id).Find("Hand/Pointer"); }
    std::string HandState(int id) {
        return Pointer(id).GetComponent<Engine::UI::AnimatorComponent>()->Animator()->CurrentStateName();
    }
    Mentor::Mentor* MentorOf(int id) {
        // Null while the panel has no mentor, for example before the records have loaded.
        return Panel(id).Find("Mentor")->GetComponent<Mentor::SheepMentorView>()->CurrentMentor();
    }
    std::vector<int> ShownPanels() {
        std::vector<int> shown;
        for (const auto& pair : popup->View()->StepControllers()) {
            // Asks the nodes themselves, so a panel that is still fading out counts as shown.
            if (pair.StepController->GetNode().ActiveSelf()) shown.push_back(pair.StepId);
        }
        return shown;
    }
    // Seconds from now at which the hand starts a tap (entered, or restarted while tapping).
    std::vector<double> TapTimes(int id, double seconds) {
        // The state before the first frame is the baseline, so a tap already under way when the
        // call begins is not counted.
        auto* animator = Pointer(id).GetComponent<Engine::UI::AnimatorComponent>()->Animator();
        std::vector<double> at;
        std::string before = animator->CurrentStateName();
        float beforeTime = animator->NormalizedTime();
        for (int i = 1; i <= static_cast<int>(seconds * 60.0); ++i) {
            Frame();
            const std::string now = animator->CurrentStateName();
            const float time = animator->NormalizedTime();
            // A tap starts when the state becomes "Tap", or when its time jumps back within "Tap":
            // 0.9 followed by 0.1 is a restart. The time alone would not do, as it also falls on
            // entering other states.
            if (now == "Tap" && (before != "Tap" || time < beforeTime)) at.push_back(i / 60.0);
            before = now;
            beforeTime = time;
        }
        return at;
    }

    std::shared_ptr<FakeTutorialConfig> records = std::make_shared<FakeTutorialConfig>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<Engine::DI::DiContainer> container = std::make_shared<Engine::DI::DiContainer>();
    std::unique_ptr<Tut::TutorialController> popup;
    std::vector<bool> increases;
    // Declared last and so destroyed first: the callback writes to increases, which must still
    // exist while the subscription does.
    Engine::Reactive::Disposable finishes;
};

TEST(TutorialPopup, ShowsOnlyThePanelOfTheStepWithItsRecordsMentor) {
    TutorialFixture f;
    f.Start();
    EXPECT_TRUE(f.ShownPanels().empty());
    f.Open(1);
    f.Run(0.1);
    auto hide = f.popup->HideCurrentTutorialStep();
    // Lets the first panel's fade end, so that step 2 is checked without leftovers of step 1.
    f.Run(1.0);
    ASSERT_TRUE(hide.IsCompleted());
    f.Open(2);
    f.Run(0.5);
    EXPECT_EQ(f.ShownPanels(), std::vector<int>{2});
    Mentor::Mentor* mentor = f.MentorOf(2);
    ASSERT_NE(mentor, nullptr);
    EXPECT_EQ(mentor->_bubbleText->Value, "You found a sheep!");
    EXPECT_FLOAT_EQ(mentor->GetNode().AnchoredPosition().Y, 240.0F);
    EXPECT_EQ(f.analytics->impressions.back().shownObject, "Tutorial");

    f.Open(Tut::TutorialModel::HIDE_ALL_STEP_ID);
    f.Run(1.0);
    EXPECT_TRUE(f.ShownPanels().empty());
    // No record exists for 20; the popup has to log this and carry on.
    f.Open(20);
    EXPECT_TRUE(f.log.Contains("There is now tutorial step MVP for stepId = 20"));
}

TEST(TutorialPopup, HidingTheStepTakesTheFadeOutClipAndThenDeactivatesThePanel) {
    TutorialFixture f;
    f.Start();
    f.Open(2);
    f.Run(0.5);
    auto* animator = f.Panel(2).GetComponent<Engine::UI::AnimatorComponent>();
    const float clip = animator->Animator()->GetClipLength("TutorialFadeOut");
    EXPECT_GT(clip, 0.5F);  // the scripted match's 500 ms step delay must end first
    auto hide = f.popup->HideCurrentTutorialStep();
    // Stops 0.1 s short of the clip's end; the later 0.2 s then passes the end by 0.1 s. Together
    // they pin the deactivation to the clip's length.
    f.Run(clip - 0.1);
    EXPECT_FALSE(hide.IsCompleted());
    EXPECT_TRUE(f.Panel(2).ActiveSelf());  // still fading
    f.Run(0.2);
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_FALSE(f.Panel(2).ActiveSelf());
    // A second hide has no current panel and ends at once.
    auto again = f.popup->HideCurrentTutorialStep();
    // Checked without running a frame, so the task must already be complete when it is returned.
    EXPECT_TRUE(again.IsCompleted());
}

TEST(TutorialPopup, APanelShownAgainDuringItsFadeOutStaysShown) {
    TutorialFixture f;
    f.Start();
    f.Open(2);
    f.Run(0.5);
    auto hide = f.popup->HideCurrentTutorialStep();
    // Well inside the fade, which lasts more than half a second.
    f.Run(0.2);
    f.Open(2);
    // Long enough for the interrupted fade to have ended. If its last step still ran, it would
    // deactivate the panel that was shown again.
    f.Run(2.0);
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_EQ(f.ShownPanels(), std::vector<int>{2});
    // The re-shown panel is the current one: the next hide fades it out.
    auto next = f.popup->HideCurrentTutorialStep();
    f.Run(1.0);
    EXPECT_TRUE(next.IsCompleted());
    EXPECT_TRUE(f.ShownPanels().empty());
}

TEST(TutorialPopup, TapToContinueAsksOnceToFinishTheStepWithIncrease) {
    TutorialFixture f;
    f.Start();
    f.Open(2);
    f.Run(0.5);
    // Tap lays out a frame and sends a press and release at the button's centre, so nothing may
    // cover that point.
    f.Tap(*f.Panel(2).Find("TapToContinue"));
    EXPECT_EQ(f.increases, std::vector<bool>{true});
    // Panels that a tap does not finish carry no such button.
    EXPECT_EQ(f.Panel(1).Find("TapToContinue"), nullptr);
    EXPECT_EQ(f.Panel(14).Find("TapToContinue"), nullptr);
}

TEST(TutorialPopup, AModelSetBeforeTheStepRecordsLoadedIsFilledOnceTheyArrive) {
    TutorialFixture f;
    // Set before Start, because the controller is given the configuration service there and may
    // ask for the records while it initialises.
    f.configs->DelayOf<Configs::ITutorialConfig>(500);
    f.Start();
    f.Open(2);
    f.Run(0.1);
    EXPECT_EQ(f.MentorOf(2), nullptr);
    // The step has now been open for 0.7 s, past the 500 ms delay, and no second model was set:
    // the controller must fill in the one it kept.
    f.Run(0.6);
    ASSERT_NE(f.MentorOf(2), nullptr);
    EXPECT_EQ(f.MentorOf(2)->_bubbleText->Value, "You found a sheep!");
}

TEST(TutorialPopup, TheOverlayWithoutAPanelLetsTapsReachTheScreenBelow) {
    TutorialFixture f;
    // Covers the whole panel below the overlay, so a tap in the middle of the screen lands on it
    // unless the overlay takes it.
    auto& below = f.panel->CreateChild("Below");
    below.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    below.SetSizeDelta({0.0F, 0.0F});
    below.AddComponent<Engine::UI::Image>();
    int clicks = 0;
    // The returned handle is kept in a variable to hold the subscription for the length of the
    // test.
    auto click = below.AddComponent<Engine::UI::Button>().OnClick.Subscribe([&clicks] { ++clicks; });
    f.Start();
    // Shown without a model: the overlay is up, but no step panel is.
    f.uiLoader->ShowPopup<Tut::TutorialController>("TutorialStepTest");
    f.TapAt(540.0F, 960.0F);
    EXPECT_EQ(clicks, 1);
    f.Open(2);
    f.Run(0.5);
    auto hide = f.popup->HideCurrentTutorialStep();
    f.Run(1.0);
    f.TapAt(540.0F, 960.0F);
    // The second tap gets through once the step has faded out, so its panel leaves nothing behind
    // that catches input.
    EXPECT_EQ(clicks, 2);
}

TEST(TutorialPopup, APopupUnderTheTutorialStillHidesAsTheCurrentPopup) {
    TutorialFixture f;
    auto dialog = f.MakeDialog();
    f.Start();
    f.uiLoader->ShowPopup<QuorvexGames::Ramfold::MVC::Popups::DefaultDialogController>("Test");
    f.Open(2);
    // The tutorial was opened last, yet the dialog is the one to go: the overlay does not count as
    // the current popup.
    f.uiLoader->HideCurrentPopup();
    EXPECT_FALSE(dialog->View()->GetNode().ActiveSelf());
    EXPECT_TRUE(f.popup->View()->GetNode().ActiveSelf());  // the tutorial stays up
    EXPECT_EQ(f.ShownPanels(), std::vector<int>{2});
}

TEST(TutorialHand, AppearsAfterItsDelayThenTapsAfterItsInClipAndEveryInterval) {
    TutorialFixture f;
    f.Start();
    auto& view = f.HandOf(1);
    f.Open(1);
    // Just before the delay ends; the next 0.1 s goes 0.05 s past it.
    f.Run(view._secondsBeforeHandAppear - 0.05);
    EXPECT_FALSE(f.Pointer(1).ActiveSelf());
    f.Run(0.1);
    EXPECT_TRUE(f.Pointer(1).ActiveSelf());
    EXPECT_TRUE(f.Panel(1).Find("Hand/Shield")->ActiveSelf());  // the step forces its action
    const float in = f.Pointer(1).GetComponent<Engine::UI::AnimatorComponent>()->Animator()->GetClipLength("HandTutorialIn");
    // The measuring starts about 0.05 s after the hand appeared, which is why that much is taken
    // off the clip's length for the first tap.
    const auto taps = f.TapTimes(1, 5.0);
    ASSERT_EQ(taps.size(), 3U);
    EXPECT_NEAR(taps[0], in - 0.05, 0.05);
    // The 2 s come from the record of step 1 and run from the start of one tap to the start of the
    // next.
    EXPECT_NEAR(taps[1] - taps[0], 2.0, 0.05);
    EXPECT_NEAR(taps[2] - taps[1], 2.0, 0.05);
    // Hidden, it taps no more.
    f.HandControllerOf(1).HideHand();
    // Three seconds are longer than the 2 s interval, so a timer left running would show up as a
    // tap.
    EXPECT_TRUE(f.TapTimes(1, 3.0).empty());
}

// Near the bottom edge the hand points down from above with its finger on the target's upper
// edge, so its glove leaves the target's label readable; higher up it points at the middle.
// The shield's opening is the target's box with rounded corners.
TEST(TutorialHand, FollowsItsTargetTurnedNearTheBottomWithTheOpeningsCornersRounded) {
    TutorialFixture f;
    auto& button = f.panel->CreateChild("PlayTarget");
    // Anchor and pivot both sit at the bottom centre, so the offset is that of the lower edge: at
    // 60 with a height of 160, the button spans 60 to 220 and its middle is at 140.
    button.SetAnchors({0.5F, 0.0F}, {0.5F, 0.0F});
    button.SetPivot({0.5F, 0.0F});
    button.SetSizeDelta({400.0F, 160.0F});
    button.SetAnchoredPosition({0.0F, 60.0F});
    std::string path = button.Name();
    // Up to the scene's root node, whose holder has no name in a path.
    for (const auto* n = button.Parent(); n != nullptr && n->Parent() != nullptr; n = n->Parent()) {
        path = n->Name() + "/" + path;
    }
    f.Start();
    auto& view = f.HandOf(1);
    // The target is set before the step opens, and the path is looked up on the next line so that
    // a wrong path fails there and not as a misplaced hand.
    view._pointAt = path;
    ASSERT_EQ(Hand::FindSceneNode(view.GetNode(), path), &button) << path;
    f.Open(1);
    f.Run(1.0);
    ASSERT_TRUE(f.Pointer(1).ActiveSelf());
    const auto target = Hand::ScreenRect(button);
    const auto tip = Hand::ScreenRect(f.Pointer(1)).Center();
    EXPECT_FLOAT_EQ(f.Pointer(1).LocalRotation(), 180.0F);
    EXPECT_NEAR(tip.X, target.Center().X, 1.0F);
    // A quarter of the height above the middle is three quarters of the way up, so the fingertip
    // must lie in the upper quarter of the button.
    EXPECT_GT(tip.Y, target.Center().Y + target.Height * 0.25F) << "not on the label in the middle";
    EXPECT_LT(tip.Y, target.YMax());
    const auto* corner = f.Panel(1).Find("Hand/Shield/Hole/CornerTopLeft");
    ASSERT_NE(corner, nullptr);
    const auto cornerRect = Hand::ScreenRect(*corner);
    EXPECT_NEAR(cornerRect.Width, target.Height * Hand::HandView::HOLE_CORNER_SHARE, 1.0F);
    // The corner piece starts at the target's left and top edges, so it rounds the opening from
    // inside the target's box.
    EXPECT_NEAR(cornerRect.X, target.X, 1.0F);
    EXPECT_NEAR(cornerRect.YMax(), target.YMax(), 1.0F);

    // Moves the button without opening the step again: the hand has to follow it while shown and
    // turn back upright.
    button.SetAnchoredPosition({0.0F, 900.0F});
    f.Run(0.1);
    EXPECT_FLOAT_EQ(f.Pointer(1).LocalRotation(), 0.0F);
    EXPECT_NEAR(Hand::ScreenRect(f.Pointer(1)).Center().Y, Hand::ScreenRect(button).Center().Y, 1.0F);
}

TEST(TutorialHand, TwoModelsWithinTheDelayShowTheHandOnceAfterTheSecond) {
    TutorialFixture f;
    f.Start();
    const float delay = f.HandOf(3)._secondsBeforeHandAppear;
    f.Open(3);
    f.Run(delay / 2);
    auto model = std::make_shared<Hand::HandModel>();
    model->IsNeedShowHand(true);
    f.HandControllerOf(3).SetModel(model);
    // It is now 1.25 delays since the first model but 0.75 since the second. A timer left from the
    // first would already have shown the hand.
    f.Run(delay * 0.75);
    EXPECT_FALSE(f.Pointer(3).ActiveSelf());
    // Brings the time since the second model to 1.25 delays, so its own wait is over.
    f.Run(delay * 0.5);
    EXPECT_TRUE(f.Pointer(3).ActiveSelf());
}

TEST(TutorialHand, HidingCancelsAnAppearanceStillWaiting) {
    TutorialFixture f;
    f.Start();
    f.Open(3);
    f.Run(0.1);
    // Called during the delay, when there is no visible hand yet to hide; what has to stop is the
    // pending appearance.
    f.HandControllerOf(3).HideHand();
    f.Run(2.0);
    EXPECT_FALSE(f.Pointer(3).ActiveSelf());
}

TEST(TutorialHand, AZeroTapIntervalMeansTheHandNeverTaps) {
    TutorialFixture f;
    f.Start();
    f.Open(3);
    f.Run(1.0);
    EXPECT_TRUE(f.Pointer(3).ActiveSelf());
    // Zero means no tapping at all, not tapping without a pause; the hand itself stays visible.
    EXPECT_TRUE(f.TapTimes(3, 5.0).empty());
    EXPECT_FALSE(f.Panel(3).Find("Hand/Shield")->ActiveSelf());  // the step does not force its action
}

TEST(TutorialHand, ABoosterDragOfItsStepStopsAndRestartsTheDragLoopOnlyForThatStep) {
    TutorialFixture f;
    f.Start();
    f.Open(14);
    f.Run(1.0);
    auto* tweener = f.Pointer(14).GetComponent<Hand::HandDraggableTweener>();
    ASSERT_NE(tweener, nullptr);
    EXPECT_TRUE(tweener->IsDragging());
    // A drag that belongs to step 13 must not disturb the hand of step 14.
    f.bus->Fire(BoosterDragSignal(13, true));
    EXPECT_TRUE(tweener->IsDragging());
    f.bus->Fire(BoosterDragSignal(14, true));
    EXPECT_FALSE(tweener->IsDragging());
    // The glove is made transparent through its colour, while the next signal for this step
    // restores it to full opacity.
    EXPECT_FLOAT_EQ(f.Pointer(14).Find("Glove")->GetComponent<Engine::UI::Image>()->Color.A, 0.0F);
    // The loop must not start again by itself while the player is still dragging.
    f.Run(1.0);
    EXPECT_FALSE(tweener->IsDragging());
    f.bus->Fire(BoosterDragSignal(14, false));
    EXPECT_TRUE(tweener->IsDragging());
    EXPECT_TRUE(f.Pointer(14).ActiveSelf());
    EXPECT_FLOAT_EQ(f.Pointer(14).Find("Glove")->GetComponent<Engine::UI::Image>()->Color.A, 1.0F);
    // A drag that began before the hand first appeared still brings it back when it ends.
    f.Open(14);
    f.Run(0.1);
    // The hand is still waiting out its delay here. The delay then runs out during the drag, and
    // the hand must stay hidden until the drag ends.
    f.bus->Fire(BoosterDragSignal(14, true));
    f.Run(1.0);
    EXPECT_FALSE(f.Pointer(14).ActiveSelf());
    f.bus->Fire(BoosterDragSignal(14, false));
    EXPECT_TRUE(f.Pointer(14).ActiveSelf());
    EXPECT_TRUE(tweener->IsDragging());
}

TEST(TutorialMentor, ANewModelReplacesTheMentorAndNoneOrAnUnknownIdLeavesNone) {
    TutorialFixture f;
    f.Start();
    f.Open(2);
    f.Run(0.5);
    auto& controller = *f.Panel(2).Find("Mentor")->GetComponent<Mentor::SheepMentorController>();
    auto& parent = *f.Panel(2).Find("Mentor");
    // Step 2's record uses mentor 0; this model asks for mentor 1 in the same panel, so the first
    // one has to be removed.
    controller.SetModel(std::make_shared<Mentor::SheepMentorModel>(1, 0.0F, "Again"));
    f.Frame();
    EXPECT_EQ(parent.Children().size(), 1U);  // the old one is gone at the end of the frame
    // The id for no mentor clears the place, and nothing new is created.
    controller.SetModel(std::make_shared<Mentor::SheepMentorModel>(Mentor::SheepMentorModel::NO_MENTOR_ID, 0.0F, ""));
    f.Frame();
    EXPECT_TRUE(parent.Children().empty());
    // No mentor is known by id 7. The place stays empty, and unlike the deliberate empty case this
    // one is expected in the log.
    controller.SetModel(std::make_shared<Mentor::SheepMentorModel>(7, 0.0F, "Who?"));
    f.Frame();
    EXPECT_TRUE(parent.Children().empty());
    EXPECT_TRUE(f.log.Contains("There is no mentor for ID = 7"));
}

}  // namespace
