/*
 * Steps animators by hand through a frame loop and checks the values they write, the states they
 * enter and the events they raise. The fixture loads the "test/blink" controller from the library
 * and lets the system create an animator that the loop ticks. Setting a trigger, bool or float
 * only changes a parameter; the state change comes with the next step, while Play switches without
 * one. The expected times and values depend on that controller's data, so a change there has to be
 * matched here.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"

using Engine::Loop::FrameLoop;
using namespace Engine::Animation;

namespace {

// The last value written to each "path.property".
class Recorder : public IAnimatable {
public:
    // Scalars, vectors and colours share one map; the length of the stored list tells them apart.
    std::map<std::string, std::vector<float>> numbers;
    std::map<std::string, std::string> sprites;
    std::map<std::string, bool> flags;

    void SetFloat(const std::string& path, const std::string& property, float value) override {
        numbers[path + "." + property] = {value};
    }
    void SetVector(const std::string& path, const std::string& property, const Engine::Tween::Vector3& v,
                   int components) override {
        std::vector<float> out{v.X, v.Y, v.Z};
        // Cuts the vector to the components that are animated: (1, 2, 3) with two components is
        // kept as {1, 2}. A test can thus check how many components were written.
        out.resize(static_cast<std::size_t>(components));
        numbers[path + "." + property] = out;
    }
    void SetColor(const std::string& path, const std::string& property, const Engine::Render::Color& c) override {
        numbers[path + "." + property] = {c.R, c.G, c.B, c.A};
    }
    void SetSprite(const std::string& path, const std::string& sprite) override { sprites[path] = sprite; }
    void SetActive(const std::string& path, bool active) override { flags[path] = active; }
};

class AnimatorTest : public ::testing::Test {
protected:
    // The system is built on the loop, so the loop has to be declared first and destroyed last.
    FrameLoop loop{true};
    AnimatorSystem system{loop};
    AnimationLibrary library;
    std::shared_ptr<Recorder> target = std::make_shared<Recorder>();
    std::shared_ptr<Animator> animator;
    std::vector<std::string> notices;
    Engine::Log::Capture log;

    void SetUp() override {
        // The switch is global, which is why TearDown turns it back on. Errors are still collected
        // in `log`.
        Engine::Log::SetStderrEnabled(false);
        auto controller = library.Controller("test/blink");
        ASSERT_TRUE(controller);
        animator = system.Create(controller, target);
        animator->StateEntered.Add([this](int layer, const std::string& s) {
            notices.push_back("enter " + std::to_string(layer) + " " + s);
        });
        // Drops the layer, unlike the line for entering: the notices read "enter 0 Blink" but
        // "finish Blink".
        animator->StateFinished.Add([this](int, const std::string& s) { notices.push_back("finish " + s); });
        animator->ClipEvent.Add([this](const std::string& e) { notices.push_back("event " + e); });
    }
    void TearDown() override { Engine::Log::SetStderrEnabled(true); }
    void Seconds(double s) { loop.AdvanceTime(s * 1000.0); }
    // If nothing has written the alpha, the lookup makes an empty list and at(0) throws, so a
    // missing write fails the test instead of reading as 0.
    float Alpha() { return target->numbers["Eye.alpha"].at(0); }
};

TEST_F(AnimatorTest, LoadsTheSampleWithoutErrors) {
    // front() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(animator->ControllerName(), "test/blink");
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Base Layer"), 0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->CurrentStateName(1), "Off");
}

TEST_F(AnimatorTest, ClipLengthsByNameAndTheListOfClips) {
    // This is the length of the clip itself; the speed of 2 at which the Blink state plays it does
    // not shorten the answer.
    EXPECT_FLOAT_EQ(animator->GetClipLength("Blink"), 0.5F);
    EXPECT_FLOAT_EQ(animator->GetClipLength("Pop"), 0.3F);  // from its own file
    std::vector<std::string> names;
    for (const auto& c : animator->Clips()) names.push_back(c.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Blink", "Closed", "Pop", "Glow"}));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
    // Lets the first frame report whatever it has to, so that after the clear the notices hold
    // only what the trigger causes.
    loop.Step(0.0);
    notices.clear();
    animator->SetTrigger("blink");
    loop.Step(1.0 / 60.0);
    EXPECT_EQ(animator->CurrentStateName(), "Blink");
    // Blink runs at speed 2: its 0.5 s clip takes 0.25 s, then the exit time returns to Idle.
    Seconds(0.2);
    // At most 0.2 s plus one frame, about 0.217 s, has passed, which is short of 0.25 s. The
    // further 0.1 s below takes it past the end.
    EXPECT_EQ(animator->CurrentStateName(), "Blink");
    Seconds(0.1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Seconds(0.5);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // the trigger did not fire twice
    EXPECT_EQ(notices, (std::vector<std::string>{"enter 0 Blink", "event Shut", "finish Blink", "enter 0 Idle"}));
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt) {
    animator->SetTrigger("blink");
    // No step lies between the two calls, so no transition has had a chance to take the trigger.
    animator->ResetTrigger("blink");
    Seconds(0.1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, BoolConditionsCrossFadeAndHoldWhileTrue) {
    loop.Step(1.0 / 60.0);
    animator->SetBool("closed", true);
    loop.Step(0.1);
    // The target state counts as current from the start of the fade, not from its end.
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    EXPECT_TRUE(animator->IsInTransition());
    // Half way through the fade: Idle's eye height (about 0.99) and Closed's 0.5 mixed evenly;
    // the alpha only Closed animates is Closed's at once.
    Seconds(0.1);
    // (0.99 + 0.5) / 2 gives 0.745; the tolerance allows for Idle's height moving during the fade.
    EXPECT_NEAR(target->numbers["Eye.scale"].at(1), 0.745F, 0.02F);
    EXPECT_FLOAT_EQ(Alpha(), 0.0F);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(target->numbers["Eye.scale"].at(1), 0.5F);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(Alpha(), 0.0F);
    EXPECT_TRUE(target->flags["Lid"]);
    // Unlike a trigger, the bool is not used up by the transition, so the state holds until the
    // test clears it.
    Seconds(2.0);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    animator->SetBool("closed", false);
    loop.Step(1.0 / 60.0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionAndNormalisedTime) {
    Seconds(1.0);
    // Idle's clip lasts 2 s, so 1 s gives 0.5 and 3 s gives 1.5.
    EXPECT_NEAR(animator->NormalizedTime(), 0.5F, 0.01F);
    Seconds(2.0);
    EXPECT_NEAR(animator->NormalizedTime(), 1.5F, 0.01F);  // a looping state counts its loops
    animator->SetTrigger("hit");
    // A step of zero length is enough to take the transition, and it leaves the new state at
    // exactly 0.
    loop.Step(0.0);
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0F);
    Seconds(0.15);
    // The path is empty here, so the recorder's key begins with the dot.
    EXPECT_NEAR(target->numbers[".scale"].at(0), 1.3F, 1e-3F);
    EXPECT_EQ(target->numbers[".scale"].size(), 3U);
    Seconds(0.2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndWritesThePose) {
    EXPECT_TRUE(animator->Play("Closed"));
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    EXPECT_FLOAT_EQ(Alpha(), 0.0F);  // no frame needed
    // The third argument is a normalised start time; the pose at that point, sprite included, is
    // written during the call.
    EXPECT_TRUE(animator->Play("Blink", 0, 0.5F));
    EXPECT_FLOAT_EQ(Alpha(), 0.0F);
    EXPECT_EQ(target->sprites["Eye"], "eyes/closed");
    EXPECT_TRUE(animator->Play("Empty"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0F);  // a state without a clip has ended
}

TEST_F(AnimatorTest, SpeedAndOffsetParametersOfAState) {
    animator->SetFloat("pace", 2.0F);
    Seconds(0.5);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5F, 0.01F);  // 2 s clip at double pace
    animator->SetFloat("offset", 0.25F);
    // The state is entered again because its offset is applied on entry.
    animator->Play("Idle");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25F);
}

TEST_F(AnimatorTest, LoopingClipEventsFireEveryLoop) {
    Seconds(5.0);
    int breaths = 0;
    for (const auto& n : notices) breaths += n == "event Breathe" ? 1 : 0;
    // The last event falls exactly on the end of the run, so an event on the boundary has to
    // count.
    EXPECT_EQ(breaths, 3);  // at 1, 3 and 5 seconds
}

TEST_F(AnimatorTest, SecondLayerBlendsByItsWeight) {
    animator->SetFloat("glow", 1.0F);
    loop.Step(0.0);
    EXPECT_EQ(animator->CurrentStateName(1), "On");
    Seconds(0.5);
    // Nothing below animates the colour, so the layer's own value shows.
    EXPECT_NEAR(target->numbers[".color"].at(2), 0.2F, 0.05F);
    animator->SetLayerWeight(1, 0.0F);
    // Erased first, so that a count of 0 proves this frame wrote nothing; otherwise the old colour
    // would still be there.
    target->numbers.erase(".color");
    loop.Step(0.0);
    EXPECT_EQ(target->numbers.count(".color"), 0U);
}

TEST_F(AnimatorTest, MissingNamesAreErrorLinesNamingTheControllerAndTheName) {
    log.Clear();
    animator->SetTrigger("nope");
    animator->SetBool("blink", true);  // a trigger, not a bool
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_FLOAT_EQ(animator->GetClipLength("Missing"), 0.0F);
    EXPECT_EQ(animator->GetLayerIndex("Top"), -1);
    const auto errors = log.Errors();
    // Has to stop the test on a mismatch, since the loop indexes `names` by the number of errors.
    // The names follow the order of the calls above.
    ASSERT_EQ(errors.size(), 5U);
    const char* names[] = {"\"nope\"", "\"blink\"", "\"Nowhere\"", "\"Missing\"", "\"Top\""};
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find("test/blink"), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find(names[i]), std::string::npos) << errors[i];
    }
    EXPECT_FALSE(animator->HasClip("Missing"));
    EXPECT_EQ(log.Errors().size(), 5U);  // asking quietly logs nothing
}

TEST_F(AnimatorTest, FaultyControllerDataIsReportedAndLeftOut) {
    const auto doc = nlohmann::json::parse(R"({
        "parameters": [{"name": "go", "type": "trigger"}],
        "layers": [{"name": "Base Layer", "default": "Gone", "states": [
            {"name": "A", "clip": "NoSuchClip", "transitions": [
                {"to": "Nowhere", "conditions": [{"parameter": "go"}]},
                {"to": "A", "conditions": [{"parameter": "stop"}]},
                {"to": "A"}]}]}],
        "clips": [{"name": "C", "tracks": [{"path": "x", "property": "position", "keys": [{"time": 0, "value": 1}]}]}]
    })");
    log.Clear();
    auto controller = AnimatorController::FromJson(doc, "broken");
    // One line each for the unknown default state, clip, target state and parameter, the
    // transition with no condition, and the single number given for a position.
    EXPECT_EQ(log.Errors().size(), 6U);
    for (const auto& e : log.Errors()) EXPECT_NE(e.find("broken"), std::string::npos) << e;
    Animator a(controller, target);
    a.SetTrigger("go");
    a.Update(1.0F);
    // The missing default falls back to A, and "go" moves nothing because its only transition was
    // left out.
    EXPECT_EQ(a.CurrentStateName(), "A");
    // An animator without a controller can be updated and has an empty state name.
    Animator none(nullptr, target);
    none.Update(1.0F);
    EXPECT_EQ(none.CurrentStateName(), "");
    EXPECT_TRUE(library.Controller("test/does-not-exist") == nullptr);
}

TEST_F(AnimatorTest, DestroyedAnimatorLeavesTheSystemAndAHandlerMayDropItsOwner) {
    // The handler captures the fixture and not the animator, so no hidden reference keeps the
    // animator alive once the member is reset.
    animator->ClipEvent.Add([this](const std::string&) { animator.reset(); });
    Seconds(1.5);  // "Breathe" at 1 s drops the last owner inside the tick
    EXPECT_FALSE(animator);
    EXPECT_EQ(system.Count(), 0U);
    // Ticks on after the removal, to show that the system no longer touches the destroyed
    // animator.
    Seconds(1.0);
}

TEST_F(AnimatorTest, SameInputsGiveTheSameFrames) {
    auto other = std::make_shared<Recorder>();
    auto twin = system.Create(library.Controller("test/blink"), other);
    for (int i = 0; i < 90; ++i) {
        if (i == 10) {
            animator->SetTrigger("blink");
            // Each animator has its own parameters, so the twin needs the same trigger in the same
            // frame.
            twin->SetTrigger("blink");
        }
        loop.Step(1.0 / 60.0);
        // Compared without tolerance, and the test stops at the first frame that differs.
        ASSERT_EQ(target->numbers, other->numbers);
        ASSERT_EQ(target->sprites, other->sprites);
    }
}

}  // namespace
