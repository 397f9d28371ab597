/*
 * Drives tweens, animators and particle systems on a simulated loop and checks what they write to
 * real scene nodes. The services all run on the fixture's loop, so time moves only when a test
 * advances it or runs a frame. Much of the checking concerns lifetime: what happens to running
 * motion when its node is hidden, disabled or destroyed. The rest covers building these components
 * from templates, and drawing particles in sibling order with the images around them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Scene/ViewTemplate.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/BuiltinComponents.h"
#include "engine/UI/NodeTweens.h"
#include "engine/UI/ParticleSystemComponent.h"
#include "tests/engine/Scene/SceneTestSupport.h"

using namespace Engine::UI;
using Engine::Scene::Node;
using Engine::Scene::Vec3;
using SceneTesting::SceneFixture;

namespace {

struct MotionTest : ::testing::Test, SceneFixture {
    // The tween manager, the animator system and the particle system must be given the same loop
    // as the scene, or advancing it would move nodes and motion apart. The library only holds data
    // and needs no loop.
    MotionTest() {
        services.Tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
        services.Animators = std::make_shared<Engine::Animation::AnimatorSystem>(loop);
        services.Library = std::make_shared<Engine::Animation::AnimationLibrary>();
        services.Particles = std::make_shared<Engine::Particles::ParticleSystem>(loop);
    }
    // The loop counts in milliseconds, the tests in seconds.
    void Seconds(double s) { loop.AdvanceTime(s * 1000.0); }
    Engine::Tween::TweenManager& Tweens() { return *services.Tweens; }

    // Collects log output from construction on, so a test can check that a failed lookup was
    // reported.
    Engine::Log::Capture log;
    AnimationServices services;
};

// Sits on the same node as an animator or particle component and receives its callbacks through
// the two handler interfaces. Nothing registers it: being on the node is enough.
struct Recorder : Engine::Scene::Component, IAnimationEventHandler, IParticleCollisionHandler {
    void OnAnimationEvent(const std::string& name) override { events.push_back(name); }
    void OnParticleCollision(const Engine::Particles::Particle&) override { ++collisions; }
    std::vector<std::string> events;
    int collisions = 0;
};

}  // namespace

// The parent is moved and turned so that world and local values differ. A tween that wrote a world
// target into a local field would miss the numbers checked here.
TEST_F(MotionTest, NodeTweensWriteTheirPropertyOnRealNodes) {
    auto& parent = scene->CreateRoot("Parent");
    parent.SetLocalPosition({100.0F, 50.0F, 0.0F});
    parent.SetLocalRotation(30.0F);
    auto& child = parent.CreateChild("Child", false);
    auto& canvas = AddCanvas("Canvas");
    auto& image = AddImage(canvas, "Icon", 0.0F, 0.0F, 10.0F, 10.0F);
    // The canvas group shares a node with the image, so the two fades below show that one changes
    // the image's colour alpha and the other the group's alpha, without mixing.
    auto& group = image.GetNode().AddComponent<CanvasGroup>();

    NodeTweens::MoveX(Tweens(), child, 300.0F, 1.0F);
    NodeTweens::Scale(Tweens(), child, {1.0F, 1.0F, 5.0F}, {2.0F, 3.0F, 0.0F}, 1.0F);
    // From -30 to 330 is a full turn of 360, which the short way reduces to 0. Halfway through,
    // the world rotation must therefore still be -30.
    NodeTweens::Rotate(Tweens(), child, {0.0F, 0.0F, -30.0F}, {0.0F, 0.0F, 330.0F}, 1.0F);
    NodeTweens::AnchorPosY(Tweens(), image.GetNode(), 40.0F, 1.0F);
    NodeTweens::Fade(Tweens(), image, 0.25F, 1.0F);
    NodeTweens::Fade(Tweens(), group, 0.5F, 1.0F);
    // Taken before any time passes, as the reference for the axis that MoveX must not touch.
    const float worldYBefore = child.Position().Y;
    Seconds(0.5);
    EXPECT_NEAR(NodeTweens::WorldRotation(child), -30.0F, 1e-3F) << "330 is -30 the short way: no turn at all";
    // Brings the total to 1.1 s, just past the 1 s duration, so each tween has written its exact
    // end value and left the manager.
    Seconds(0.6);
    EXPECT_NEAR(child.Position().X, 300.0F, 1e-3F);
    EXPECT_NEAR(child.Position().Y, worldYBefore, 1e-3F) << "MoveX keeps the world y";
    EXPECT_EQ(child.LocalScale(), (Vec3{2.0F, 3.0F, 0.0F}));
    EXPECT_NEAR(child.LocalRotation(), -60.0F, 1e-3F) << "world -30 under a parent turned 30";
    EXPECT_FLOAT_EQ(image.GetNode().AnchoredPosition().Y, 40.0F);
    EXPECT_FLOAT_EQ(image.Color.A, 0.25F);
    EXPECT_FLOAT_EQ(group.Alpha, 0.5F);
    EXPECT_EQ(Tweens().ActiveCount(), 0U);
}

// Under ASan: a tween on a freed node or graphic never writes or calls back.
TEST_F(MotionTest, ADestroyedNodeEndsItsTweensWithoutAWrite) {
    auto& canvas = AddCanvas("Canvas");
    auto& image = AddImage(canvas, "Icon", 0.0F, 0.0F, 10.0F, 10.0F);
    int updates = 0;
    auto move = NodeTweens::AnchorPosX(Tweens(), image.GetNode(), 500.0F, 1.0F);
    move.OnUpdate([&] { ++updates; });
    auto fade = NodeTweens::Fade(Tweens(), image, 0.0F, 1.0F);
    auto sequence = Tweens().CreateSequence();
    // Once appended, the tween is driven by the sequence, which outlives the node. Completing the
    // sequence later would jump this child to its end, so it has to notice that its node is gone.
    sequence.Append(NodeTweens::Scale(Tweens(), image.GetNode(), {3.0F, 3.0F, 1.0F}, 1.0F));
    Seconds(0.3);
    const int seen = updates;
    image.GetNode().Destroy();
    Frame();  // freed at the end of this frame
    Seconds(1.0);
    sequence.Complete();  // the child's node is gone: it writes nothing
    // One more update is allowed, because the node is destroyed before the frame but freed only at
    // its end. After that the count must stand still, although a whole second passes.
    EXPECT_LE(updates, seen + 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0U);
}

TEST_F(MotionTest, AnimatorComponentPlaysItsControllerOnTheSubtreeAndRaisesClipEvents) {
    auto& node = scene->CreateRoot("Button", true);
    auto& recorder = node.AddComponent<Recorder>();
    auto& animator = AnimatorComponent::Add(node, services, "ui/button_press");
    ASSERT_NE(animator.Animator(), nullptr);
    EXPECT_EQ(services.Animators->Count(), 1U);
    animator.Animator()->SetTrigger("Pressed");
    // The trigger is only a request. A step of the loop is needed before the state machine moves
    // to the new state.
    Frame();
    EXPECT_EQ(animator.Animator()->CurrentStateName(), "Pressed");
    // 100 ms into the clip the scale is down to about 0.9 and the clip's event has been raised
    // exactly once. The tolerance leaves room for where the frame falls.
    loop.AdvanceTime(100.0);
    EXPECT_NEAR(node.LocalScale().X, 0.9F, 0.02F);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"PlayHeavyVibration"}));

    node.SetActive(false);  // paused while disabled
    // Read after the node is disabled. A second of loop time must leave it unchanged, as the
    // animator holds its place instead of running on unseen.
    const float t = animator.Animator()->NormalizedTime();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(animator.Animator()->NormalizedTime(), t);
    node.SetActive(true);

    node.Destroy();
    Frame();
    EXPECT_EQ(services.Animators->Count(), 0U) << "a destroyed component drops its animator";
    // Lets the loop run on after the node is gone, so a callback still held for it would have its
    // chance to fire.
    Seconds(0.5);
}

// A node made under a hidden parent: its animator plays on but writes no pose (nothing of it is
// drawn), and the moment the node is shown it stands in the pose of where the animator is.
TEST_F(MotionTest, AHiddenNodesAnimatorWritesItsPoseOnlyOnceShown) {
    auto& parent = scene->CreateRoot("Popup", true);
    parent.SetActive(false);
    auto& node = parent.CreateChild("Button", true);
    // A scale of 2 is far from the 0.9 of the pressed pose, so a write made while hidden could not
    // go unnoticed.
    node.SetLocalScale({2.0F, 2.0F, 1.0F});
    auto& animator = AnimatorComponent::Add(node, services, "ui/button_press");
    ASSERT_NE(animator.Animator(), nullptr);
    animator.Animator()->SetTrigger("Pressed");
    Frame();
    loop.AdvanceTime(100.0);
    EXPECT_EQ(animator.Animator()->CurrentStateName(), "Pressed");
    EXPECT_FLOAT_EQ(node.LocalScale().X, 2.0F) << "a hidden node is left as it is";
    parent.SetActive(true);
    // No frame runs between showing the parent and this check. The pose has to be applied by the
    // activation itself, otherwise the node would be drawn once at its old scale.
    EXPECT_NEAR(node.LocalScale().X, 0.9F, 0.02F) << "shown posed, before the next frame";
}

TEST_F(MotionTest, TemplatesNameTheAnimatorAndTheParticleSystem) {
    // The registry is built with the services, which is how components named in a template get
    // their animator system, library and particle system.
    auto registry = MakeBuiltinRegistry(services);
    const nlohmann::json doc = {
        {"name", "Root"},
        {"components", {{{"type", "Animator"}, {"controller", "ui/button_press"}}}},
        {"children",
         {{{"name", "Sparks"},
           {"components",
            {{{"type", "ParticleSystem"}, {"sprite", "effects/spark"}, {"burstCount", 4}, {"lifetime", {1, 1}},
              {"startSpeed", {0, 0}}, {"collisionRect", {-1, -1, 2, 2}}, {"dieOnCollision", false}}}}}}}};
    auto built = Engine::Scene::ViewTemplate::Build(doc, "Motion", *registry);
    EXPECT_EQ(built.Errors, 0);
    ASSERT_NE(built.Root->GetComponent<AnimatorComponent>(), nullptr);
    EXPECT_NE(built.Root->GetComponent<AnimatorComponent>()->Animator(), nullptr);
    auto* sparks = built.Root->Find("Sparks")->GetComponent<ParticleSystemComponent>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->SpriteKey, "effects/spark");

    // An unknown controller does not stop the build. The component is still there, but its
    // Animator() is null and the key appears in the log, so callers have to check for null.
    auto missing = Engine::Scene::ViewTemplate::Build(
        {{"name", "Root"}, {"components", {{{"type", "Animator"}, {"controller", "ui/no_such"}}}}}, "Motion", *registry);
    EXPECT_EQ(missing.Root->GetComponent<AnimatorComponent>()->Animator(), nullptr);
    EXPECT_TRUE(log.Contains("ui/no_such"));
}

// With zero start speed the particles stay where they are emitted, inside the collision rect
// around the origin, so all three collide in the first frame. They survive it because
// DieOnCollision is off, and can still be drawn.
TEST_F(MotionTest, ParticlesDrawInTheCanvasWalkAndTellTheirNodeOfCollisions) {
    auto& canvas = AddCanvas("Canvas");
    SceneFixture::AddImage(canvas, "Below", 0.0F, 0.0F, 50.0F, 50.0F);
    auto& node = SceneFixture::AddRect(canvas, "Sparks", 0.0F, 0.0F, 10.0F, 10.0F);
    Engine::Particles::EmitterSettings settings;
    settings.BurstCount = 3;
    settings.StartSpeed = {0.0F, 0.0F};
    settings.Lifetime = {1.0F, 1.0F};
    settings.StartSize = {8.0F, 8.0F};
    settings.CollisionRect = Engine::Render::Rect{-1.0F, -1.0F, 2.0F, 2.0F};
    settings.DieOnCollision = false;
    auto& particles = node.AddComponent<ParticleSystemComponent>(settings, services.Particles);
    particles.SpriteKey = "spark";
    auto& recorder = node.AddComponent<Recorder>();
    // Added after the particle node, so it must be drawn after the particles. Sibling order
    // decides this, not the kind of component.
    SceneFixture::AddImage(canvas, "Above", 0.0F, 0.0F, 50.0F, 50.0F);

    particles.Burst();
    Frame();
    EXPECT_EQ(recorder.collisions, 3);
    Draw();
    EXPECT_EQ(renderer.what, (std::vector<std::string>{"Below", "spark", "spark", "spark", "Above"}));
    // Index 1 is the first particle. Its size of 8 is in canvas units and is scaled to the output
    // by the renderer's width over the 1080 reference width.
    EXPECT_NEAR(renderer.sprites[1].Dest.Width, 8.0F * renderer.size.Width / 1080.0F, 1e-3F);
    EXPECT_EQ(HitAt(540.0F, 960.0F)->Name(), "Above");
    // Past the 1 s lifetime, so the particles are gone and only the two images are drawn.
    Seconds(1.1);
    Draw();
    EXPECT_EQ(renderer.what, (std::vector<std::string>{"Below", "Above"}));
}
