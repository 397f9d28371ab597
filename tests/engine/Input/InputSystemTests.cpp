/*
 * Drives the input system with made-up pointer samples and checks which handlers get called and
 * what the controls built on them do. Samples use pixels with y down, while rectangles and event
 * positions have y up, so a node at canvas (x, y) is touched at pixel (540 + x, 960 - y). Pointer
 * and Tap deliver their samples at once; Frame lets time pass, which frees destroyed nodes, moves
 * a flung list and refreshes the tint of locked buttons. Recorder and Hover write into one shared
 * log, so its order is the order across nodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input/InputSystem.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Selectable.h"
#include "tests/engine/Scene/SceneTestSupport.h"

using namespace Engine::Scene;
using namespace Engine::UI;
using namespace Engine::Input;
using Kind = Engine::Platform::PointerSample::Kind;
using SceneTesting::SceneFixture;

namespace {

// Records every pointer event it gets, with the interesting data.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    explicit Recorder(std::vector<std::string>& log) : _log(&log) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData& e) override {
        Add("begin");
        pressAt = e.PressPosition;
    }
    void OnDrag(PointerEventData& e) override {
        Add("drag");
        deltas.push_back(e.Delta);
        // This is the node under the pointer, not the dragged one; null is noted as a dash.
        Node* over = e.PointerEnter.Get();
        under.push_back(over != nullptr ? over->Name() : "-");
    }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnDrop(PointerEventData& e) override {
        Node* from = e.PointerDrag.Get();
        Add("drop<" + (from != nullptr ? from->Name() : std::string("?")));
    }
    Vec2 pressAt;
    std::vector<Vec2> deltas;
    std::vector<std::string> under;

private:
    void Add(const std::string& what) { _log->push_back(GetNode().Name() + ":" + what); }
    std::vector<std::string>* _log;
};

// A base of its own, listed before SceneFixture: bases are built in order and destroyed in
// reverse, so the log outlives the fixture whose components point to it.
struct EventLog {
    std::vector<std::string> log;
};

struct InputTest : ::testing::Test, EventLog, SceneFixture {
    InputTest() : canvas(AddCanvas("Canvas")) {}
    // A recorder on an image centred at canvas (x, y) (canvas centre is pixel 540, 960).
    Recorder& Target(Node& parent, const std::string& name, float x, float y, float w, float h) {
        return AddImage(parent, name, x, y, w, h).GetNode().AddComponent<Recorder>(log);
    }
    Node& canvas;
};

}  // namespace

TEST_F(InputTest, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    // The image covers pixels 440 to 640 across and 910 to 1010 down, so (540, 960) is its middle
    // and (900, 300) is well outside.
    auto& image = AddImage(canvas, "Ok", 0, 0, 200, 100);
    auto& button = image.GetNode().AddComponent<Button>();
    auto& label = SceneFixture::AddRect(image.GetNode(), "Label", 0, 0, 200, 100).AddComponent<Text>();
    label.RaycastTarget = true;  // hits on the label reach the button above it
    int clicks = 0;
    auto sub = button.OnClick.Subscribe([&clicks] { ++clicks; });

    Tap(540, 960);
    EXPECT_EQ(clicks, 1);
    Pointer(Kind::Down, 540, 960);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_FLOAT_EQ(image.StateTint.R, button.PressedColor.R) << "pressed look by tint";
    Pointer(Kind::Up, 900, 300);
    EXPECT_EQ(clicks, 1) << "released elsewhere: no click";
    EXPECT_FALSE(button.IsPressed());

    button.SetInteractable(false);
    Tap(540, 960);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(image.StateTint.A, button.DisabledColor.A);
    button.SetInteractable(true);
    Pointer(Kind::Down, 540, 960);
    // Cancel ends the press, so the Up that follows at the same place has no press to complete.
    Pointer(Kind::Cancel, 540, 960);
    Pointer(Kind::Up, 540, 960);
    EXPECT_EQ(clicks, 1) << "a cancelled press never clicks";
}

TEST_F(InputTest, CanvasGroupsAndBlockersStopThePointer) {
    auto& below = Target(canvas, "Below", 0, 0, 400, 400);
    (void)below;
    // The panel is added after Below and so lies over it; a tap at the centre reaches Below only
    // when the panel's group lets it through.
    auto& panel = SceneFixture::AddRect(canvas, "Panel", 0, 0, 400, 400);
    auto& onPanel = Target(panel, "OnPanel", 0, 0, 200, 200);
    (void)onPanel;
    auto& group = panel.AddComponent<CanvasGroup>();

    // A group that is not interactable still catches the tap, while one that does not block lets
    // it pass. The order matters: the blocker added for the last case stays on the canvas and
    // would swallow the taps of any case after it.
    struct Case {
        const char* label;
        bool interactable;
        bool blocks;
        bool blocker;
        std::vector<std::string> expected;
    } const cases[] = {
        {"open", true, true, false, {"OnPanel:down", "OnPanel:up", "OnPanel:click"}},
        {"not interactable: swallowed", false, true, false, {}},
        {"not blocking: falls through", true, false, false, {"Below:down", "Below:up", "Below:click"}},
        {"full-screen blocker on top", true, true, true, {}},
    };
    for (const auto& c : cases) {
        group.Interactable = c.interactable;
        group.BlocksRaycasts = c.blocks;
        if (c.blocker) {
            auto& blocker = SceneFixture::AddRect(canvas, "Blocker", 0, 0, 0, 0);
            // Anchors at opposite corners with a size of 0 stretch the blocker over the whole
            // canvas.
            blocker.SetAnchors({0, 0}, {1, 1});
            blocker.AddComponent<Image>().Color = {0, 0, 0, 0};  // invisible, still in the way
        }
        log.clear();
        Tap(540, 960);
        EXPECT_EQ(log, c.expected) << c.label;
    }
}

TEST_F(InputTest, DragRaisesBeginDragEndAndDropWithTheDataAndIsNoClick) {
    auto& source = Target(canvas, "Slot", -300, 0, 200, 200);
    Target(canvas, "Field", 300, 0, 200, 200);
    input.DragThreshold = 10;

    Pointer(Kind::Down, 240, 960);
    Pointer(Kind::Move, 245, 960);  // inside the threshold
    // From the press at 240 this is about 100 pixels, past the threshold of 10, so begin and the
    // first drag come together. The delta counts from the sample before, at 245: 340 - 245 = 95
    // across, and 960 - 950 = 10 up.
    Pointer(Kind::Move, 340, 950);
    Pointer(Kind::Move, 840, 960);
    // On release the source gets up, the target gets the drop, and then the source gets end, so a
    // drop handler runs while the drag is still open. No click follows a drag.
    Pointer(Kind::Up, 840, 960);
    EXPECT_EQ(log, (std::vector<std::string>{"Slot:down", "Slot:begin", "Slot:drag", "Slot:drag", "Slot:up",
                                             "Field:drop<Slot", "Slot:end"}));
    EXPECT_FLOAT_EQ(source.pressAt.X, 240);
    EXPECT_FLOAT_EQ(source.pressAt.Y, 1920 - 960) << "positions are y up";
    ASSERT_EQ(source.deltas.size(), 2U);
    EXPECT_FLOAT_EQ(source.deltas[0].X, 95);
    EXPECT_FLOAT_EQ(source.deltas[0].Y, 10);
    EXPECT_EQ(source.under, (std::vector<std::string>{"Slot", "Field"})) << "the node under the pointer, for drops";
}

// A handler whose node went away is never called, even mid-gesture.
TEST_F(InputTest, DestroyedNodesReceiveNothingMore) {
    auto& target = Target(canvas, "Doomed", 0, 0, 200, 200);
    auto& image = AddImage(canvas, "Button", 0, 300, 200, 100);
    auto& button = image.GetNode().AddComponent<Button>();
    // The click handler destroys its own view, as a closing popup does.
    int clicks = 0;
    // The captured image is dead after the next Frame, so a click that still got through there
    // would touch freed memory; clicks staying at 1 shows that none does.
    auto sub = button.OnClick.Subscribe([&image, &clicks] {
        ++clicks;
        image.GetNode().Destroy();
    });

    Pointer(Kind::Down, 540, 960);
    // The press is still held when its node goes, so the Move and Up below have a stale press
    // target to skip.
    target.GetNode().Destroy();
    Frame();  // freed at the end of the frame
    Pointer(Kind::Move, 700, 960);
    Pointer(Kind::Up, 540, 960);
    EXPECT_EQ(log, std::vector<std::string>{"Doomed:down"});

    // The button sits 300 above the centre: 960 - 300 = 660.
    Tap(540, 660);
    Tap(540, 660);  // destroyed but not yet freed: no second click
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(canvas.Find("Button"), nullptr);
    Tap(540, 660);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, BackKeyIsAnEvent) {
    int backs = 0;
    auto sub = input.OnBack.Subscribe([&backs] { ++backs; });
    Engine::Platform::PlatformEvents events;
    events.Keys.push_back(Engine::Platform::KeyCode::Back);
    input.Process(events);
    EXPECT_EQ(backs, 1);
}

TEST_F(InputTest, ScrollRectDragsItsClippedContentWithinBoundsAndButtonsInsideDoNotClick) {
    auto& view = SceneFixture::AddRect(canvas, "View", 0, 0, 400, 400);
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    auto& scroll = view.AddComponent<ScrollRect>();
    // Without inertia the content rests exactly where the finger leaves it, so the positions below
    // can be checked as plain sums.
    scroll.Inertia = false;
    auto& content = SceneFixture::AddRect(view, "Content", 0, 0, 400, 1000);
    // Anchored to the view's top edge with its pivot at its own top, the content has y 0 at the
    // start of the list and moves up to 1000 - 400 = 600 at the end.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5F, 1});
    content.SetSizeDelta({0, 1000});
    content.SetAnchoredPosition({0, 0});
    scroll.Content = content.Ref();
    // Its centre lies 100 below the view's top edge at pixel 760, so at 860, which is where the
    // first drag and the last tap press it.
    auto& item = AddImage(content, "Item", 0, -100, 300, 100);
    item.GetNode().SetAnchors({0.5F, 1}, {0.5F, 1});
    int clicks = 0;
    auto sub = item.GetNode().AddComponent<Button>().OnClick.Subscribe([&clicks] { ++clicks; });
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().Y, 1.0F) << "starts at the top";

    // Up by 300 pixels: the content follows the finger.
    Pointer(Kind::Down, 540, 860);
    for (int i = 1; i <= 3; ++i) Pointer(Kind::Move, 540, 860.0F - 100.0F * static_cast<float>(i));
    Pointer(Kind::Up, 540, 560);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content.AnchoredPosition().Y, 300, 1e-3);
    // 300 of the 600 that can scroll: 1 - 300 / 600 = 0.5, with 1 at the top and 0 at the bottom.
    EXPECT_NEAR(scroll.NormalizedPosition().Y, 0.5F, 1e-4);

    // Far past the end it stops at the bottom.
    Pointer(Kind::Down, 540, 1100);
    // 1000 pixels up from 300 would give 1300; the content is held at 600.
    Pointer(Kind::Move, 540, 100);
    Pointer(Kind::Up, 540, 100);
    EXPECT_NEAR(content.AnchoredPosition().Y, 600, 1e-3);
    EXPECT_NEAR(scroll.NormalizedPosition().Y, 0.0F, 1e-4);

    // The item is now above the viewport: masked out, not hit.
    EXPECT_EQ(HitAt(540, 860 - 600), nullptr);
    scroll.SetNormalizedPosition({0, 1});
    EXPECT_NEAR(content.AnchoredPosition().Y, 0, 1e-3);
    Tap(540, 960 - 200 + 100);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, SliderFollowsThePointerAndDrawsItsFill) {
    auto& track = SceneFixture::AddRect(canvas, "Slider", 0, 0, 400, 40);
    track.AddComponent<Image>();
    auto& slider = track.AddComponent<Slider>();
    auto& fill = SceneFixture::AddRect(track, "Fill", 0, 0, 0, 0);
    slider.FillRect = fill.Ref();
    slider.SetRange(0, 10);
    slider.WholeNumbers = true;
    float seen = -1;
    auto sub = slider.OnValueChanged.Subscribe([&seen](float v) { seen = v; });
    // The half rounds up: 2.5 becomes 3, which fills 3 / 10 of the 400 wide track, 120.
    slider.SetValue(2.5F);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0F) << "whole numbers round";
    EXPECT_NEAR(fill.Size().X, 400 * 0.3F, 1e-3);

    Pointer(Kind::Down, 540 + 100, 960);  // three quarters along
    // The track spans 340 to 740, so (640 - 340) / 400 = 0.75, and 7.5 rounds to 8.
    EXPECT_FLOAT_EQ(slider.Value(), 8.0F);
    // Both moves lie beyond the track's end at 740: the held slider keeps following and stays at
    // 10.
    Pointer(Kind::Move, 540 + 400, 960);
    Pointer(Kind::Move, 540 + 500, 960);
    Pointer(Kind::Up, 540 + 500, 960);
    EXPECT_FLOAT_EQ(slider.Value(), 10.0F) << "clamped at the end";
    EXPECT_FLOAT_EQ(seen, 10.0F);
}

namespace {
class Hover : public Component,
              public IPointerMoveHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
public:
    explicit Hover(std::vector<std::string>& log) : _log(&log) {}
    void OnPointerMove(PointerEventData&) override { _log->push_back(GetNode().Name() + ":move"); }
    void OnPointerEnter(PointerEventData&) override { _log->push_back(GetNode().Name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { _log->push_back(GetNode().Name() + ":exit"); }

private:
    std::vector<std::string>* _log;
};
}  // namespace

// The match area reads down, move and up as they come, pressed or not.
TEST_F(InputTest, MovesAndHoverGoToTheNodeUnderThePointer) {
    AddImage(canvas, "Area", -200, 0, 300, 300).GetNode().AddComponent<Hover>(log);
    AddImage(canvas, "Other", 200, 0, 300, 300).GetNode().AddComponent<Hover>(log);
    // Area spans 190 to 490 across and Other 590 to 890, so the third move crosses over: Area
    // exits before Other is entered, and then Other gets the move.
    Pointer(Kind::Move, 340, 960);
    Pointer(Kind::Move, 350, 960);
    Pointer(Kind::Move, 740, 960);
    Pointer(Kind::Down, 5, 5, 7);  // a touch elsewhere changes nothing here
    EXPECT_EQ(log, (std::vector<std::string>{"Area:enter", "Area:move", "Area:move", "Area:exit", "Other:enter",
                                             "Other:move"}));
}

TEST_F(InputTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
    auto& box = AddImage(canvas, "Box", 0, 0, 100, 100).GetNode();
    auto& toggle = box.AddComponent<Toggle>();
    auto& mark = AddImage(box, "Mark", 0, 0, 80, 80).GetNode();
    // The mark covers most of the box; taking no hits, it leaves the tap to the box itself.
    mark.GetComponent<Image>()->RaycastTarget = false;
    toggle.Checkmark = mark.Ref();
    toggle.SetIsOn(false, false);
    std::vector<bool> seen;
    auto sub = toggle.OnValueChanged.Subscribe([&seen](bool on) { seen.push_back(on); });
    Tap(540, 960);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.ActiveSelf());
    Tap(540, 960);
    EXPECT_FALSE(mark.ActiveSelf());
    toggle.SetIsOn(false);  // no change, no event
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

namespace {
// Listens to a button that lives in another tree, as a view listens to a shared control.
class Listener : public Component {
public:
    // The callback captures this, so the subscription is held as a member and ends when the
    // component is destroyed, while the button in the other tree lives on.
    void Listen(Button& button) {
        _sub = button.OnClick.Subscribe([this] { ++clicks; });
    }
    int clicks = 0;

private:
    Engine::Reactive::Event<>::Subscription _sub;
};
}  // namespace

TEST_F(InputTest, AListenerWhoseNodeIsGoneIsNotCalledAndSwappedSpritesShowThePress) {
    auto& image = AddImage(canvas, "Shared", 0, 0, 200, 100);
    auto& button = image.GetNode().AddComponent<Button>();
    button.Transition = SelectionTransition::SpriteSwap;
    button.PressedSprite = "button-down";
    auto& listenerNode = scene->CreateRoot("View");
    listenerNode.AddComponent<Listener>().Listen(button);
    Tap(540, 960);
    EXPECT_EQ(listenerNode.GetComponent<Listener>()->clicks, 1);

    // The view goes but the button stays, so the next tap raises OnClick with the listener freed.
    listenerNode.Destroy();
    Frame();
    Tap(540, 960);  // under ASan a call into the freed listener would be caught here

    Pointer(Kind::Down, 540, 960);
    Draw();
    EXPECT_EQ(renderer.what, std::vector<std::string>{"button-down"});
    Pointer(Kind::Up, 540, 960);
    Draw();
    EXPECT_EQ(renderer.what, std::vector<std::string>{"Shared"});
}

TEST_F(InputTest, AFlungListGlidesSlowsDownAndStopsAtItsEnd) {
    auto& view = SceneFixture::AddRect(canvas, "View", 0, 0, 400, 400);
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = SceneFixture::AddRect(view, "Content", 0, 0, 0, 1000);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5F, 1});
    // Inertia is left as it is here, unlike in the drag test above, since the glide after the
    // release is what is measured.
    scroll.Content = content.Ref();

    Pointer(Kind::Down, 540, 1000);
    for (int i = 1; i <= 3; ++i) {
        // A frame between the moves gives them a duration, and so a speed of 40 pixels a frame to
        // glide on with.
        Frame();
        Pointer(Kind::Move, 540, 1000.0F - 40.0F * static_cast<float>(i));
    }
    Pointer(Kind::Up, 540, 880);
    const float released = content.AnchoredPosition().Y;
    EXPECT_NEAR(released, 120, 1e-3);
    float previousStep = 1e9F;
    float last = released;
    for (int i = 0; i < 10; ++i) {
        Frame();
        const float step = content.AnchoredPosition().Y - last;
        EXPECT_GT(step, 0.0F) << "frame " << i;
        EXPECT_LT(step, previousStep) << "frame " << i;
        previousStep = step;
        last = content.AnchoredPosition().Y;
    }
    // The end lies at 1000 - 400 = 600; the glide may stop short of it but not run past.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_LE(content.AnchoredPosition().Y, 600.0F + 1e-3F);
    EXPECT_FLOAT_EQ(scroll.Velocity().Y, 0.0F) << "it comes to rest";
}

TEST_F(InputTest, ALockedGroupGreysItsButtonsOnTheNextFrame) {
    auto& panel = SceneFixture::AddRect(canvas, "Panel", 0, 0, 400, 400);
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& image = AddImage(panel, "Ok", 0, 0, 200, 100);
    auto& button = image.GetNode().AddComponent<Button>();
    // The group's flag is a plain field, so the button picks it up when a frame runs, not at the
    // assignment.
    group.Interactable = false;
    Frame();
    EXPECT_FLOAT_EQ(image.StateTint.A, button.DisabledColor.A);
    group.Interactable = true;
    Frame();
    EXPECT_FLOAT_EQ(image.StateTint.A, button.NormalColor.A);
}

TEST_F(InputTest, TouchesAreTrackedApart) {
    Target(canvas, "Left", -300, 0, 200, 200);
    Target(canvas, "Right", 300, 0, 200, 200);
    Pointer(Kind::Down, 240, 960, 1);
    // The second finger goes down while the first is held and comes up before it; each release
    // must click the node its own finger pressed.
    Pointer(Kind::Down, 840, 960, 2);
    EXPECT_TRUE(input.IsPointerDown(1));
    Pointer(Kind::Up, 840, 960, 2);
    Pointer(Kind::Up, 240, 960, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Left:down", "Right:down", "Right:up", "Right:click", "Left:up", "Left:click"}));
    EXPECT_EQ(input.ActivePointers(), 0U) << "ended touches are forgotten";
}
