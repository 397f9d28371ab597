/*
 * Tests three helpers for animated objects: lookups of clip lengths, a tool that moves, scales and
 * turns an object from one pose to another, and a detector that turns particle collisions into
 * events. The tool's Play() returns a task whose result tells whether the motion reached its end,
 * and its callbacks are recorded in order. Many checks look at interruptions, such as a second
 * Play(), disabling or destruction, because each has to finish the task in a defined way. Time is
 * simulated, so halfway values can be computed by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/UI/NodeTweens.h"
#include "engine/UI/ParticleSystemComponent.h"
#include "game/CoreUtilities/AToBTool.h"
#include "game/CoreUtilities/AnimatorExtension.h"
#include "game/CoreUtilities/ParticleCollisionDetector.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "tests/game/MVC_UI/ComponentTestSupport.h"

using namespace QuorvexGames::Ramfold::CoreUtilities;
using Engine::Scene::Node;
using Engine::Scene::Vec3;
using Engine::UI::AnimatorComponent;

namespace {

// Records the tool's two callbacks and its completion event in one list, so their order can be
// compared as a whole.
struct AnimationHelpersTest : ::testing::Test, ComponentTesting::ComponentFixture {
    // A tool on a node of its own, with a start and an end pose beside it.
    AToBTool& Tool(bool withEnd = true) {
        auto& root = scene->CreateRoot("World");
        auto& start = root.CreateChild("Start", false);
        start.SetLocalPosition({0.0F, 0.0F, 0.0F});
        auto& end = root.CreateChild("End", false);
        end.SetLocalPosition({100.0F, 200.0F, 0.0F});
        auto& object = root.CreateChild("Object", false);
        // Differs from both the start and the end pose, so it shows whether Play() has written the
        // start position and whether Reset() has brought the old one back.
        object.SetLocalPosition({5.0F, 5.0F, 0.0F});
        auto& tool = object.AddComponent<AToBTool>(services.Tweens);
        tool._startPosition = start.Ref();
        if (withEnd) tool._endPosition = end.Ref();
        tool._animationTime = 1.0F;
        tool.OnMoveStarted = [this] { calls.push_back("started"); };
        tool.OnMoveComplete = [this] { calls.push_back("complete"); };
        // Assigning replaces the subscription to an earlier tool, so a test that builds several
        // listens to the latest one.
        completeSub = tool.OnAnimationComplete().Subscribe([this] { calls.push_back("event"); });
        return tool;
    }
    std::vector<std::string> calls;
    Engine::Reactive::Event<>::Subscription completeSub;
};

}  // namespace

TEST_F(AnimationHelpersTest, AnimatorExtensionReadsClipLengths) {
    auto& node = scene->CreateRoot("Button", true);
    auto& press = AnimatorComponent::Add(node, services, "ui/button_press");
    EXPECT_FLOAT_EQ(AnimatorExtension::GetAnimationLength(&press, "Pressed"), 0.25F);
    EXPECT_FLOAT_EQ(AnimatorExtension::GetAnimationLength(&press, "pressed"), 0.0F) << "the name matches exactly";
    // An unknown clip has length 0, which stays 0 in milliseconds, so waiting for a missing clip
    // would not delay anything.
    EXPECT_EQ(TimeUtils::ToMilliseconds(AnimatorExtension::GetAnimationLength(&press, "Missing")), 0);
    EXPECT_FLOAT_EQ(AnimatorExtension::GetAnimationsMaxLength(&press), 0.25F);
    EXPECT_FLOAT_EQ(AnimatorExtension::GetAnimationTimeLeft(&press), 0.0F) << "Normal has a clip of length 0";
    press.Animator()->SetTrigger("Pressed");
    // The state changes only when the loop steps. Before this frame the helper would still report
    // the clip of the Normal state.
    Frame();
    EXPECT_FLOAT_EQ(AnimatorExtension::GetAnimationTimeLeft(&press), 0.25F) << "the whole length, not what is left";

    auto& still = AnimatorComponent::Add(scene->CreateRoot("Still", true), services, "test/zero_length");
    EXPECT_FLOAT_EQ(AnimatorExtension::GetAnimationsMaxLength(&still), 1.0F);
    const AnimatorComponent* none = nullptr;
    // The two helpers differ in what they return for a null component: the maximum gives 1, a
    // single clip's length gives 0.
    EXPECT_FLOAT_EQ(AnimatorExtension::GetAnimationsMaxLength(none), 1.0F);
    EXPECT_FLOAT_EQ(AnimatorExtension::GetAnimationLength(none, "Pressed"), 0.0F);
}

TEST_F(AnimationHelpersTest, WithoutAnEndTransformTheToolLogsAndLeavesTheObject) {
    auto& tool = Tool(false);
    tool._isPositionAnimated = true;
    auto task = tool.Play();
    // Longer than the animation time of 1 s, so a motion that had started anyway would have moved
    // the object by now. The task still completes, with false, and no callback is made.
    Seconds(1.5);
    EXPECT_TRUE(log.Contains("A to B script must have a start and end position"));
    EXPECT_EQ(tool.GetNode().Position(), (Vec3{5.0F, 5.0F, 0.0F}));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_TRUE(calls.empty());
}

// The delay of 0.5 s comes before the 1 s motion, so the halfway point is at 1.0 s and the end at
// 1.5 s.
TEST_F(AnimationHelpersTest, MovesAndScalesAfterItsDelayWithTheStartAppliedAtOnce) {
    auto& tool = Tool();
    tool._delay = 0.5F;
    tool._isPositionAnimated = true;
    tool._isScaleAnimated = true;
    tool._scaleStartValue = {1.0F, 1.0F};
    tool._scaleEndValue = {2.0F, 2.0F};
    tool._isRotationAnimated = true;
    // From 350 to 10 the short way is 20 degrees forward. Halfway that gives 350 + 10 = 360; the
    // long way would pass through 180.
    tool._rotationStartValue = {0.0F, 0.0F, 350.0F};
    tool._rotationEndValue = {0.0F, 0.0F, 10.0F};
    auto task = tool.Play();
    Node& object = tool.GetNode();
    EXPECT_EQ(object.Position(), (Vec3{0.0F, 0.0F, 0.0F})) << "the start position is written at once";
    Seconds(0.5);
    // The start callback does not wait for the motion: it has been made by the end of the delay,
    // while the object is still at its start position.
    EXPECT_EQ(calls, (std::vector<std::string>{"started"}));
    EXPECT_NEAR(object.Position().X, 0.0F, 1e-3F) << "still in the delay";
    Seconds(0.5);
    EXPECT_NEAR(object.Position().X, 50.0F, 1e-2F) << "linear without an easing source";
    EXPECT_NEAR(Engine::UI::NodeTweens::WorldRotation(object), 360.0F, 1e-2F) << "350 to 10 the short way";
    Seconds(0.6);
    EXPECT_EQ(object.Position(), (Vec3{100.0F, 200.0F, 0.0F}));
    EXPECT_EQ(object.LocalScale(), (Vec3{2.0F, 2.0F, 0.0F})) << "z stays 0; drawing ignores it";
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "complete", "event"}));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());

    // Goes back to the pose from before Play(), not to the configured start values: the position
    // returns to 5, 5 and the scale's z to 1, although the motion had set it to 0.
    tool.Reset();
    EXPECT_EQ(object.Position(), (Vec3{5.0F, 5.0F, 0.0F}));
    EXPECT_EQ(object.LocalScale(), (Vec3{1.0F, 1.0F, 1.0F}));
}

TEST_F(AnimationHelpersTest, AdditiveCurvesOffsetTheMoveByItsProgress) {
    auto& tool = Tool();
    tool._isPositionAnimated = true;
    tool._useAdditive = true;
    // The offset runs from 0 to 20 with the progress of the move and is added on top of it. At
    // half time that is 50 + 10 = 60. It is not taken away at the end, so the object stops at 120,
    // beyond the end pose at 100.
    tool._additiveXAnimation = Engine::Tween::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 20.0F);
    auto task = tool.Play();
    Seconds(0.5);
    EXPECT_NEAR(tool.GetNode().Position().X, 60.0F, 0.5F) << "50 moved plus 10 of the offset";
    EXPECT_NEAR(tool.GetNode().Position().Y, 100.0F, 0.5F) << "the default offset is 0";
    Seconds(0.6);
    EXPECT_NEAR(tool.GetNode().Position().X, 120.0F, 1e-2F);
}

TEST_F(AnimationHelpersTest, ASecondPlayCompletesTheFirstAtOnce) {
    auto& tool = Tool();
    tool._isScaleAnimated = true;
    tool._scaleStartValue = {1.0F, 1.0F};
    tool._scaleEndValue = {2.0F, 2.0F};
    auto first = tool.Play();
    Seconds(0.3);
    // Changed while the first motion is still running. That motion keeps the values it was started
    // with, so completing it gives 2, not 4.
    tool._scaleStartValue = {3.0F, 3.0F};
    tool._scaleEndValue = {4.0F, 4.0F};
    auto second = tool.Play();
    // Also shows that Play() does not write the start scale at once, as it does with the start
    // position: the scale is still 2 here, not the new start value of 3.
    EXPECT_EQ(tool.GetNode().LocalScale(), (Vec3{2.0F, 2.0F, 0.0F})) << "jumped to the first end pose";
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    Seconds(1.1);
    EXPECT_EQ(tool.GetNode().LocalScale(), (Vec3{4.0F, 4.0F, 0.0F}));
    // The first motion's complete and event entries come before the second one's start, so
    // listeners never see two motions overlap.
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "complete", "event", "started", "complete", "event"}));

    // A sequence stopped by disabling is gone; the next play starts from the pose the object has.
    auto third = tool.Play();
    Seconds(0.3);
    // Disabling ends the motion where it is, unlike a second Play(), which carries it to its end.
    // The task of the stopped motion therefore gives false.
    tool.SetEnabled(false);
    const Vec3 stopped = tool.GetNode().LocalScale();
    tool.SetEnabled(true);
    auto fourth = tool.Play();
    EXPECT_EQ(tool.GetNode().LocalScale(), stopped) << "nothing completed the stopped sequence";
    ASSERT_TRUE(third.IsCompleted());
    EXPECT_FALSE(third.Result());
}

// Under ASan: neither the tool's callbacks nor its tweens touch a freed object.
TEST_F(AnimationHelpersTest, ADestroyedObjectStopsItsSequence) {
    for (const bool componentOnly : {false, true}) {
        SCOPED_TRACE(componentOnly ? "the tool alone" : "the object");
        calls.clear();
        auto& tool = Tool();
        tool._isPositionAnimated = true;
        tool._useAdditive = true;
        tool._isRotationAnimated = true;
        tool._rotationEndValue = {0.0F, 0.0F, 90.0F};
        tool._isScaleAnimated = true;
        tool._scaleEndValue = {1.0F, 1.0F};
        // Taken before the destruction, because in the second round the tool is gone while the
        // object lives on and still has to be cleaned up through its parent.
        Node& object = tool.GetNode();
        auto task = tool.Play();
        Seconds(0.5);
        if (componentOnly) {
            tool.Destroy();
        } else {
            object.Parent()->Destroy();
        }
        // Runs well past the planned end of the motion. The task has completed with false, and
        // neither completion entry was added.
        Seconds(1.0);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.Result());
        EXPECT_EQ(calls, (std::vector<std::string>{"started"}));
        EXPECT_EQ(services.Tweens->ActiveCount(), 0U);
        // The first round has already destroyed the parent. The frame after it clears out what is
        // left before the next round builds a new tree.
        if (componentOnly) object.Parent()->Destroy();
        Frame();
    }
}

// The throttle is the number of events per collision, and fractions carry over to the next one.
// With 1.5 the first collision gives 1 event and leaves 0.5, the second has 0.5 + 1.5 = 2 and
// gives 2.
TEST(ParticleCollisionDetectorTest, ThrottleSetsEventsPerCollision) {
    struct Case {
        float throttle;
        std::vector<int> raisedPerCollision;
    };
    const Case cases[] = {{0.5F, {0, 1, 0, 1}}, {1.0F, {1, 1, 1, 1}}, {2.0F, {2, 2, 2, 2}}, {1.5F, {1, 2, 1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.throttle);
        Node node("Sparks");
        auto& detector = node.AddComponent<ParticleCollisionDetector>();
        detector._throttle = c.throttle;
        int raised = 0;
        auto sub = detector.OnParticleCollisionEvent().Subscribe([&] {
            ++raised;
            // Counting is left to the subscriber. If raising an event also counted, Counter()
            // would end up higher than the number of events raised.
            detector.Count();
        });
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.raisedPerCollision.size(); ++i) {
            const int before = raised;
            // Collisions and triggers take turns and feed the same running sum: at 0.5 the
            // collision gives 0 events and the trigger after it completes the 1.
            if (i % 2 == 0) {
                detector.OnParticleCollision({});
            } else {
                detector.OnParticleTrigger();
            }
            seen.push_back(raised - before);
        }
        EXPECT_EQ(seen, c.raisedPerCollision);
        EXPECT_EQ(detector.Counter(), raised);
    }
}

// The detector is found through its place on the particle system's node. Both burst particles rest
// inside the collision rect, so a single frame gives two collisions and, with the default
// throttle, two events.
TEST_F(AnimationHelpersTest, TheDetectorHearsItsParticleSystem) {
    auto& node = scene->CreateRoot("Sparks", true);
    Engine::Particles::EmitterSettings settings;
    settings.BurstCount = 2;
    settings.StartSpeed = {0.0F, 0.0F};
    settings.CollisionRect = Engine::Render::Rect{-1.0F, -1.0F, 2.0F, 2.0F};
    auto& particles = node.AddComponent<Engine::UI::ParticleSystemComponent>(settings, services.Particles);
    auto& detector = node.AddComponent<ParticleCollisionDetector>();
    int raised = 0;
    auto sub = detector.OnParticleCollisionEvent().Subscribe([&] { ++raised; });
    particles.Burst();
    Frame();
    EXPECT_EQ(raised, 2);
}
