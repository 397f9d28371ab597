/*
 * Tests the small UI components on their own: the size fitter, the animated button, the animator
 * wait, the state views, the star sounds, the button colours, and the templates that build them.
 * Most tests put a component on a node, fill its fields by hand, then let simulated time pass and
 * compare what it did. The button tests share two records, one of blocker signals and one of click
 * times, which the fixture fills through its subscriptions. The last test builds the same kinds of
 * component from JSON and holds the registered types against the shipped list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <tuple>

#include "engine/DI/DiContainer.h"
#include "engine/Scene/ViewTemplate.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/BuiltinComponents.h"
#include "engine/UI/Layout.h"
#include "game/CoreUtilities/AToBTool.h"
#include "game/MVC_UI/Components/AnimatedButton.h"
#include "game/MVC_UI/Components/AnimatorWait.h"
#include "game/MVC_UI/Components/ButtonColorDatabase.h"
#include "game/MVC_UI/Components/ComponentTypes.h"
#include "game/MVC_UI/Components/ContentSizeFitterWithMaxProperty.h"
#include "game/MVC_UI/Components/StarSounds.h"
#include "game/MVC_UI/Components/ViewState.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Signals/BlockerAppSignal.h"
#include "tests/game/MVC_UI/ComponentTestSupport.h"

using namespace QuorvexGames::Ramfold::MVC::Components;
using QuorvexGames::Ramfold::Services::Configs::ButtonColor;
using QuorvexGames::Ramfold::Signals::BlockerAppSignal;
using QuorvexGames::Ramfold::Signals::UIBlockerState;
using Engine::Scene::Node;
using Engine::UI::AnimatorComponent;

namespace {

struct ComponentsTest : ::testing::Test, ComponentTesting::ComponentFixture {
    ComponentsTest() {
        // The signal type is declared on the bus before it is subscribed to, and before a button
        // can fire it.
        bus->DeclareSignal<BlockerAppSignal>();
        bus->Subscribe<BlockerAppSignal>([this](const BlockerAppSignal& s) {
            blocker.emplace_back(s.IsBlocked, s.UIBlockerState, loop.Time());
        });
    }
    // A button in the middle of the screen with the press controller.
    AnimatedButton& Button(std::vector<std::string> animations) {
        // Every call adds a canvas with a new button at the same spot, so a test that needs a
        // second button removes the first canvas beforehand, or both would lie under the tap.
        auto& canvas = AddCanvas("Canvas");
        auto& image = AddImage(canvas, "Play", 0.0F, 0.0F, 200.0F, 100.0F);
        Node& node = image.GetNode();
        auto& animator = AnimatorComponent::Add(node, services, "ui/button_press");
        auto& button = node.AddComponent<AnimatedButton>();
        button._animator = &animator;
        button._animations = std::move(animations);
        button._blockerState = UIBlockerState::Spinner;
        button.Construct(bus);
        clickSub = button.OnClick.Subscribe([this] {
            clicks.push_back(loop.Time());
            // The time is recorded before the throw, so a failed click still counts in clicks.
            if (throwOnClick) throw std::runtime_error("click failed");
        });
        return button;
    }
    void TapButton() { Tap(540.0F, 960.0F); }

    // Whether the blocker is up, which kind it is and the loop time, in the order the signals
    // came. A full press adds two entries, up and then down.
    std::vector<std::tuple<bool, UIBlockerState, double>> blocker;
    std::vector<double> clicks;
    bool throwOnClick = false;
    // Declared last and so destroyed first, which ends the subscription while the records its
    // callback writes to still exist.
    Engine::Reactive::Event<>::Subscription clickSub;
};

}  // namespace

TEST_F(ComponentsTest, FitterCapsTheContentSizeAtItsMaximum) {
    struct Case {
        ContentSizeFitterWithMaxProperty::FitMode mode;
        float max;
        float width;
    };
    using Fit = ContentSizeFitterWithMaxProperty::FitMode;
    // The element prefers 300, needs at least 50, and starts 120 wide. A maximum of 200 cuts the
    // preferred size to 200, one of 400 leaves 300, the minimum size stays at 50, and an
    // unconstrained axis keeps 120.
    const Case cases[] = {{Fit::PreferredSize, 200.0F, 200.0F}, {Fit::PreferredSize, 400.0F, 300.0F},
                          {Fit::MinSize, 200.0F, 50.0F}, {Fit::Unconstrained, 200.0F, 120.0F}};
    auto& canvas = AddCanvas("Canvas");
    for (const auto& c : cases) {
        auto& node = SceneTesting::SceneFixture::AddRect(canvas, "Label", 0.0F, 0.0F, 120.0F, 40.0F);
        auto& element = node.AddComponent<Engine::UI::LayoutElement>();
        element.PreferredWidth = 300.0F;
        element.MinWidth = 50.0F;
        auto& fitter = node.AddComponent<ContentSizeFitterWithMaxProperty>();
        fitter.horizontalFit(c.mode);
        fitter.m_HorizontalMaxSize = c.max;
        scenes.UpdateLayout();
        EXPECT_FALSE(fitter.IsDirty());
        EXPECT_FLOAT_EQ(node.Size().X, c.width) << static_cast<int>(c.mode) << " max " << c.max;
        EXPECT_FLOAT_EQ(node.Size().Y, 40.0F) << "the vertical axis is unconstrained";
        // The tracker reports driven properties only while the fitter controls an axis, so the
        // unconstrained case must leave it at zero.
        EXPECT_EQ(fitter.Tracker().Driven() != 0, c.mode != Fit::Unconstrained);
        // The label goes away, and a frame passes, before the next case adds its own to the same
        // canvas.
        node.Destroy();
        Frame();
    }
}

TEST_F(ComponentsTest, TwoQuickTapsGiveOneClickAfterTheClipsWithTheBlockerUp) {
    auto& button = Button({"Pressed", "Release", "Missing"});
    EXPECT_FLOAT_EQ(button.DelayBeforeClick(), 0.4F) << "0.25 + 0.15 + 0 for a missing clip";
    TapButton();
    Frame();
    // The second tap comes while the first press is still waiting. It must neither queue another
    // click nor raise the blocker again, which the sizes checked below confirm.
    TapButton();
    EXPECT_EQ(button._animator->Animator()->CurrentStateName(), "Pressed") << "the press clip plays meanwhile";
    // One frame and 380 ms are still short of the 0.4 s delay, so the blocker is up and no click
    // has come. The next 40 ms carry the time past it.
    loop.AdvanceTime(380.0);
    EXPECT_TRUE(clicks.empty());
    ASSERT_EQ(blocker.size(), 1U);
    EXPECT_EQ(std::get<0>(blocker[0]), true);
    EXPECT_EQ(std::get<1>(blocker[0]), UIBlockerState::Spinner);
    loop.AdvanceTime(40.0);
    ASSERT_EQ(clicks.size(), 1U);
    // The tap comes at the very start of the loop's time, so the click's time is also the delay.
    // The tolerance leaves room for the click falling on a frame.
    EXPECT_NEAR(clicks[0], 0.4, 0.02);
    ASSERT_EQ(blocker.size(), 2U);
    EXPECT_EQ(std::get<0>(blocker[1]), false);
    // The signal that lowers the blocker names the same kind as the one that raised it.
    EXPECT_EQ(std::get<1>(blocker[1]), UIBlockerState::Spinner);
    EXPECT_FALSE(button.IsPressHandled());
    // A second more would bring out a late click from the tap that was ignored.
    Seconds(1.0);
    EXPECT_EQ(clicks.size(), 1U);
}

TEST_F(ComponentsTest, AButtonWithoutClipsClicksOnTheNextFrameInsideTheBlocker) {
    auto& button = Button({});
    EXPECT_FLOAT_EQ(button.DelayBeforeClick(), 0.0F);
    TapButton();
    // The blocker goes up within the tap itself, while the click waits for the next frame even
    // though the delay is zero.
    EXPECT_EQ(blocker.size(), 1U);
    EXPECT_TRUE(clicks.empty());
    Frame();
    EXPECT_EQ(clicks.size(), 1U);
    ASSERT_EQ(blocker.size(), 2U);
    EXPECT_EQ(std::get<0>(blocker[1]), false);
}

// Under ASan: whatever ends the wait, the blocker comes down and nothing touches a freed button.
TEST_F(ComponentsTest, TheBlockerAlwaysComesDownAndADestroyedButtonNeverClicks) {
    auto& thrower = Button({"Pressed"});
    throwOnClick = true;
    TapButton();
    // The Pressed clip lasts 0.25 s, so 0.3 s is enough for the click to come and throw.
    Seconds(0.3);
    ASSERT_EQ(clicks.size(), 1U);
    // The second entry shows that the exception did not skip the signal that lowers the blocker.
    ASSERT_EQ(blocker.size(), 2U);
    EXPECT_FALSE(std::get<0>(blocker[1]));
    EXPECT_FALSE(thrower.IsPressHandled()) << "a failed click leaves the button usable";
    EXPECT_TRUE(log.Contains("click failed"));
    throwOnClick = false;
    // A second press on the same button proves that the failed one left no pending state behind.
    TapButton();
    Seconds(0.3);
    EXPECT_EQ(clicks.size(), 2U);

    // Destroying the parent removes the whole canvas, so thrower must not be used from here on.
    // The records are cleared so that the next part counts from zero.
    thrower.GetNode().Parent()->Destroy();
    Frame();
    clicks.clear();
    blocker.clear();
    auto& button = Button({"Pressed"});
    TapButton();
    // 0.1 s is well inside the 0.25 s delay, so the node is destroyed while its click is still
    // pending.
    Seconds(0.1);
    button.GetNode().Destroy();
    // Long enough for the click to have come had the wait gone on. The two blocker entries show
    // that the wait still ended properly.
    Seconds(0.5);
    EXPECT_TRUE(clicks.empty());
    ASSERT_EQ(blocker.size(), 2U);
    EXPECT_TRUE(std::get<0>(blocker[0]));
    EXPECT_FALSE(std::get<0>(blocker[1]));
}

TEST_F(ComponentsTest, AnimatorWaitEndsWhenTheStatePlayedThroughOrTheAnimatorIsGone) {
    auto& node = scene->CreateRoot("Panel", true);
    auto& animator = AnimatorComponent::Add(node, services, "ui/button_press");
    AnimatorWait wait;
    animator.Animator()->SetTrigger("Pressed");
    // A frame lets the animator act on the trigger, so that the wait starts on the Pressed state.
    Frame();
    auto played = wait.CheckAnimationCompletion(&animator, AnimatorWait::_baseLayerName);
    // 200 ms is short of the 0.25 s clip and 280 ms is past it, so the task must complete between
    // the two checks.
    loop.AdvanceTime(200.0);
    EXPECT_FALSE(played.IsCompleted());
    loop.AdvanceTime(80.0);
    EXPECT_TRUE(played.IsCompletedSuccessfully());

    animator.Animator()->SetTrigger("Pressed");
    Frame();
    auto gone = wait.CheckAnimationCompletion(&animator, AnimatorWait::_baseLayerName);
    // The node goes while the clip is still playing. The task has to end as completed, not as
    // failed, or code awaiting it would stop there.
    node.Destroy();
    Frame();
    Frame();
    EXPECT_TRUE(gone.IsCompletedSuccessfully());

    auto& other = AnimatorComponent::Add(scene->CreateRoot("Other", true), services, "ui/button_press");
    // The layer name doesn't exist on this animator. The task completes within a frame, and the
    // log names the layer that was asked for.
    auto noLayer = wait.CheckAnimationCompletion(&other, "Top Layer");
    Frame();
    EXPECT_TRUE(noLayer.IsCompletedSuccessfully()) << "a missing layer never ends by itself";
    EXPECT_TRUE(log.Contains("Top Layer"));
    wait.Dispose();
}

TEST_F(ComponentsTest, ViewStatesApplyTheirElementState) {
    using QuorvexGames::Ramfold::Services::Configs::ScriptableData::ButtonState;
    using QuorvexGames::Ramfold::Services::Configs::ScriptableData::ElementActiveState;
    auto& root = scene->CreateRoot("Header", true);
    auto& parent = root.CreateChild("Shop");
    auto& badge = root.CreateChild("Badge");
    auto& positive = root.CreateChild("On");
    auto& negative = root.CreateChild("Off");
    auto& button = parent.AddComponent<Engine::UI::Button>();

    auto& buttonView = parent.AddComponent<ButtonStateView>();
    buttonView._parentObject = parent.Ref();
    buttonView._objectsToChangeActiveStatus = std::vector<Engine::Scene::NodeRef>{badge.Ref()};
    // The three flags show in the three checks below: the parent object stays active, the listed
    // objects go off, and the button can't be pressed.
    buttonView.UpdateState(std::make_shared<ButtonState>(true, false, false));
    EXPECT_TRUE(parent.ActiveSelf());
    EXPECT_FALSE(badge.ActiveSelf());
    EXPECT_FALSE(button.Interactable());
    // Both active flags are now the reverse of the first state. This type has no flag for
    // interaction, so the button keeps what the first state gave it.
    buttonView.UpdateState(std::make_shared<ElementActiveState>(false, true));
    EXPECT_FALSE(parent.ActiveSelf());
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_FALSE(button.Interactable()) << "a plain element state leaves the button alone";
    buttonView.UpdateState(nullptr);  // the configuration gave no state: nothing changes

    auto& composite = root.AddComponent<UiStateCompositeView>();
    composite._parentObject = root.Ref();
    composite._objectsNegative = {negative.Ref()};
    // With no positive objects set, a state that asks for everything to be off changes neither the
    // root nor the negative object.
    composite.UpdateState(std::make_shared<ElementActiveState>(false, false));
    EXPECT_TRUE(root.ActiveSelf()) << "no positive objects: every state is ignored";
    EXPECT_TRUE(negative.ActiveSelf());
    composite._objectsPositive = {positive.Ref()};
    // The same component reacts once it has a positive object: that one goes off while the
    // negative one stays on. The root is its parent object, yet it remains active, where
    // ButtonStateView would have switched it off.
    composite.UpdateState(std::make_shared<ElementActiveState>(false, true));
    EXPECT_FALSE(positive.ActiveSelf());
    EXPECT_TRUE(negative.ActiveSelf());
    EXPECT_TRUE(root.ActiveSelf()) << "the base rule is not applied";
}

TEST_F(ComponentsTest, StarSoundsPlayOnlyShownStarsInRange) {
    using QuorvexGames::Ramfold::Services::Audio::SoundChannelType;
    auto& row = scene->CreateRoot("Stars", true);
    auto& shown = row.CreateChild("Star0");
    auto& hidden = row.CreateChild("Star1");
    hidden.SetActive(false);
    auto& stars = row.AddComponent<StarSounds>();
    // The list is an optional, and without one the call plays nothing. The emplace below creates
    // it empty before the loop fills it.
    stars.PlayStarSound(0);  // no list at all
    stars._starSounds.emplace();
    for (Node* n : {&shown, &hidden}) {
        auto& e = row.AddComponent<UISoundActiveElement>(n->Name(), std::vector<std::string>{"star_" + n->Name()},
                                                         SoundChannelType::UI);
        e.Construct(audio);
        // The element decides by this node whether its star counts as shown, so each sound is tied
        // to its own star, not to the row that carries the component.
        e._object = n->Ref();
        stars._starSounds->push_back(&e);
    }
    // Of the four indices only 0 plays: star 1 is hidden, 2 is past the end of the two entries,
    // and -1 is below the start.
    stars.PlayStarSound(0);
    stars.PlayStarSound(1);
    stars.PlayStarSound(2);
    stars.PlayStarSound(-1);
    (*stars._starSounds)[0]->PlayVFXSound();
    // PlayVFXSound goes to the Sfx channel although the element was made for the UI channel, so
    // the same sound appears once under each.
    EXPECT_EQ(audio->played, (std::vector<std::string>{"UI:star_Star0", "Sfx:star_Star0"}));
}

TEST_F(ComponentsTest, ButtonColorDatabaseGivesPicturesByColourAndBindsItself) {
    using QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::LocalAssetJson;
    auto shipped = LocalAssetJson::Load<ButtonColorDatabase>();
    ASSERT_TRUE(shipped);
    // Walks through every named colour, so a colour added to the names without a picture in the
    // shipped data fails here under its own name.
    for (const auto& [name, color] : QuorvexGames::Ramfold::Services::Configs::ButtonColorNames) {
        EXPECT_TRUE(shipped->GetSpriteByColor(color).has_value()) << name;
    }
    // Orange is listed twice on purpose: the first entry wins. Blue is left out, which gives an
    // empty result and a log line instead of a default picture.
    auto database = std::make_shared<ButtonColorDatabase>(std::vector<ButtonColorData>{
        {ButtonColor::orange, "ui/button"}, {ButtonColor::orange, "ui/other"}});
    EXPECT_EQ(database->GetSpriteByColor(ButtonColor::orange), "ui/button");
    EXPECT_FALSE(database->GetSpriteByColor(ButtonColor::blue).has_value());
    EXPECT_TRUE(log.Contains("You need to add color/sprite data in ButtonColorDatabase for color = blue"));
    auto container = std::make_shared<Engine::DI::DiContainer>();
    container->Install(*database);
    // The comparison is between pointers, so the container must give back this very database and
    // not a copy.
    EXPECT_EQ(container->Resolve<ButtonColorDatabase>(), database);
}

TEST_F(ComponentsTest, TemplatesBuildTheGameComponentsAndTheTypeListIsComplete) {
    auto registry = Engine::UI::MakeBuiltinRegistry(services);
    // The built-in types, the game's components and the canvas types go into one registry, and the
    // list below is compared with all of them together.
    RegisterComponentTypes(*registry, {services, bus, audio});
    RegisterCanvasTypes(*registry);
    std::ifstream in(Engine::Settings::ContentDirectory() / "ui" / "component-types.json");
    std::set<std::string> listed;
    const auto document = nlohmann::json::parse(in);
    for (const auto& t : document["types"]) listed.insert(t.get<std::string>());
    const auto types = registry->Types();
    // The sets must match in both directions: a registered type that is not listed fails, and so
    // does a listed type that nobody registers.
    EXPECT_EQ(listed, std::set<std::string>(types.begin(), types.end()));

    // The order and the paths are chosen to need late lookups: the button stands before its
    // Animator, and /Ok and /Stars are paths from the root that may point at nodes elsewhere in
    // the tree. References can therefore be filled in only once their targets are built.
    const nlohmann::json doc = nlohmann::json::parse(R"({
      "name": "Popup", "children": [
        {"name": "Ok", "components": [
          {"type": "Image", "sprite": "ui/button"},
          {"type": "AnimatedButton", "animations": ["Pressed"], "blockerState": "Spinner"},
          {"type": "Animator", "controller": "ui/button_press"},
          {"type": "ButtonStateView", "parentObject": "", "objectsToChangeActiveStatus": ["Label"]},
          {"type": "VibrationComponent"}],
         "children": [{"name": "Label"}]},
        {"name": "Stars", "components": [
          {"type": "UISoundActiveElement", "sounds": ["star"], "object": "/Ok", "channel": "Sfx"},
          {"type": "StarSounds", "starSounds": ["/Stars"]},
          {"type": "UiStateCompositeView", "objectsPositive": ["/Ok"], "objectsNegative": ["/Ok/Label"]},
          {"type": "ContentSizeFitterWithMaxProperty", "horizontalFit": "PreferredSize", "horizontalMaxSize": 200},
          {"type": "ParticleSystem"},
          {"type": "ParticleCollisionDetector", "throttle": 0.5},
          {"type": "AToBTool", "startPosition": "/Ok", "endPosition": "/Stars", "positionMultiplicativeSource": "Ease",
           "xPositionEase": "OutBack", "scaleCurve": {"interpolation": "linear", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}]}
      ]})");
    auto built = Engine::Scene::ViewTemplate::Build(doc, "Popup", *registry);
    EXPECT_EQ(built.Errors, 0);
    auto* button = built.Root->Find("Ok")->GetComponent<AnimatedButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->_animator.Get(), nullptr) << "an Animator listed after the button is found";
    // The list holds just the Pressed clip, so the delay is its 0.25 s. That also shows that the
    // button uses the animator it was given.
    EXPECT_FLOAT_EQ(button->DelayBeforeClick(), 0.25F);
    EXPECT_EQ(button->_blockerState, UIBlockerState::Spinner);
    auto* stars = built.Root->Find("Stars")->GetComponent<StarSounds>();
    ASSERT_TRUE(stars->_starSounds.has_value());
    ASSERT_EQ(stars->_starSounds->size(), 1U);
    // The template gave the path of a node, and the entry now refers to the sound element on that
    // node.
    EXPECT_NE((*stars->_starSounds)[0].Get(), nullptr);
    auto* tool = built.Root->Find("Stars")->GetComponent<QuorvexGames::Ramfold::CoreUtilities::AToBTool>();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->_xPositionEase, Engine::Tween::Ease::OutBack);
    EXPECT_TRUE(tool->_endPosition);

    auto bad = Engine::Scene::ViewTemplate::Build(
        nlohmann::json::parse(R"({"name": "Bad", "components": [
          {"type": "AnimatedButton", "animations": ["Pressed"]},
          {"type": "AToBTool", "xPositionEase": "Wobbly", "endPosition": "Nowhere"}]})"),
        "Bad", *registry);
    // Build counts its errors and still returns, so one pass reports several mistakes. The log
    // repeats the unknown ease name, which leads back to the faulty entry.
    EXPECT_EQ(bad.Errors, 3);
    EXPECT_TRUE(log.Contains("Wobbly"));
}
