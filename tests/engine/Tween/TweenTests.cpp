/*
 * Plays tweens, sequences, eases and curves on a hand-stepped frame loop and checks the values
 * written, the order of callbacks and the times they fire. The fixture binds a TweenManager to its
 * loop, so a tween moves only when a test advances time, and its setter writes to a variable the
 * test reads back. The sequence fixture also stamps callbacks with loop time and compares them to
 * within one frame. Later tests end tweens from awkward places, such as their own callbacks, a
 * destroyed linked object, a cancelled wait or a destroyed manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Tasks.h"
#include "engine/Tween/CurveJson.h"
#include "engine/Tween/Ease.h"

#include <nlohmann/json.hpp>
#include "engine/Tween/TweenManager.h"

using Engine::Loop::FrameLoop;
using Engine::Loop::ScopedCurrentLoop;
using Engine::Loop::TimeBase;
using namespace Engine::Tween;
using Engine::Tasks::CancellationTokenSource;
using Engine::Tasks::Task;

namespace {

class TweenTest : public ::testing::Test {
protected:
    FrameLoop loop{true};
    ScopedCurrentLoop current{loop};
    // Built on `loop` and therefore declared after it, so the manager is destroyed while the loop
    // still exists.
    TweenManager tweens{loop};
    float value = 0.0F;
    std::vector<std::string> calls;

    // Passes a getter and only the end value, which lets the tween read its start when it begins
    // and not when it is created.
    Tween FloatTo(float to, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
    // Copies `name` into the callback, which runs long after this call has returned.
    std::function<void()> Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
    void Seconds(double s) { loop.AdvanceTime(s * 1000.0); }
};

// Bounds for one ease at half time. Eases with an exact midpoint use the same number twice.
struct EaseCase {
    Ease ease;
    float minMid;  // eased value at 0.5 lies in [minMid, maxMid]
    float maxMid;
};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndHasASaneMidpoint) {
    // The bounds follow the curve's power: a quadratic start gives 0.5 squared, 0.25, and a
    // quintic one 0.03125. The Back eases leave the range on purpose, below 0 going in and above 1
    // going out.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5F, 0.5F},        {Ease::InSine, 0.28F, 0.30F},     {Ease::OutSine, 0.70F, 0.71F},
        {Ease::InOutSine, 0.5F, 0.5F},     {Ease::InQuad, 0.25F, 0.25F},     {Ease::OutQuad, 0.75F, 0.75F},
        {Ease::InOutQuad, 0.5F, 0.5F},     {Ease::InCubic, 0.125F, 0.125F},  {Ease::OutCubic, 0.875F, 0.875F},
        {Ease::InOutCubic, 0.5F, 0.5F},    {Ease::InQuart, 0.0625F, 0.0625F}, {Ease::OutQuart, 0.9375F, 0.9375F},
        {Ease::InOutQuart, 0.5F, 0.5F},    {Ease::InQuint, 0.03F, 0.032F},   {Ease::OutQuint, 0.968F, 0.97F},
        {Ease::InOutQuint, 0.5F, 0.5F},    {Ease::InExpo, 0.03F, 0.032F},    {Ease::OutExpo, 0.968F, 0.97F},
        {Ease::InOutExpo, 0.5F, 0.5F},     {Ease::InCirc, 0.13F, 0.14F},     {Ease::OutCirc, 0.86F, 0.87F},
        {Ease::InOutCirc, 0.5F, 0.5F},     {Ease::InBack, -0.1F, -0.08F},    {Ease::OutBack, 1.08F, 1.1F},
        {Ease::InOutBack, 0.5F, 0.5F},     {Ease::InElastic, -0.03F, 0.03F}, {Ease::OutElastic, 0.97F, 1.03F},
        {Ease::InOutElastic, 0.5F, 0.5F},  {Ease::InBounce, 0.23F, 0.24F},   {Ease::OutBounce, 0.76F, 0.77F},
        {Ease::InOutBounce, 0.5F, 0.5F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // Both ends are compared exactly, so a finished tween can land on its end value without a
        // rounding remainder.
        EXPECT_EQ(Evaluate(c.ease, 0.0F), 0.0F);
        EXPECT_EQ(Evaluate(c.ease, 1.0F), 1.0F);
        const float mid = Evaluate(c.ease, 0.5F);
        // The small margin on both sides absorbs float rounding, which matters where the two
        // bounds are equal.
        EXPECT_GE(mid, c.minMid - 1e-3F);
        EXPECT_LE(mid, c.maxMid + 1e-3F);
        EXPECT_EQ(EaseFromName(EaseName(c.ease)), c.ease);
    }
    // A spelling that is not in the table gives an empty optional, not a default ease.
    EXPECT_FALSE(EaseFromName("outBack").has_value());
}

TEST(AnimationCurveTest, HermiteLinearAndConstantSegments) {
    AnimationCurve smooth = AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5F), 0.5F);
    EXPECT_LT(smooth.Evaluate(0.1F), 0.1F);  // zero slope: a slow start
    // Outside its keys a curve holds the value of the nearest one: 0 before the first and 1 after
    // the last.
    EXPECT_FLOAT_EQ(smooth.Evaluate(-1.0F), 0.0F);
    EXPECT_FLOAT_EQ(smooth.Evaluate(2.0F), 1.0F);
    // The line runs from value 2 at time 0 to value 4 at time 2, so a quarter of the way along it
    // is at 2.5.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0.0F, 2.0F, 2.0F, 4.0F).Evaluate(0.5F), 2.5F);
    // Constant segments hold the left key's value until the next key's time is reached, hence 1 at
    // 0.99 and 5 at exactly 1.
    AnimationCurve steps({{0.0F, 1.0F}, {1.0F, 5.0F}}, CurveInterpolation::Constant);
    EXPECT_FLOAT_EQ(steps.Evaluate(0.99F), 1.0F);
    EXPECT_FLOAT_EQ(steps.Evaluate(1.0F), 5.0F);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3F), 0.0F);

    // The arc a running sheep follows: up and back down, from content.
    auto arc = CurveFromJson(nlohmann::json::parse(
        R"({"interpolation": "smooth", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2}, {"time": 1, "value": 0}]})"));
    ASSERT_TRUE(arc);
    EXPECT_FLOAT_EQ(arc->Evaluate(0.5F), 2.0F);
    // A straight line from 0 to 2 would be at 1 here; the smooth arc has to lie above it.
    EXPECT_GT(arc->Evaluate(0.25F), 1.0F);
    std::string error;
    // A key of the wrong type gives no curve and fills in the message, so a caller can report bad
    // content without catching an exception.
    EXPECT_FALSE(CurveFromJson(nlohmann::json::parse(R"({"keys": [{"time": "a", "value": 1}]})"), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(TweenTest, ReachesTheEndValueAtItsDurationAndFiresCallbacksInOrder) {
    Tween t = FloatTo(10.0F, 1.0F).SetEase(Ease::Linear);
    t.OnStart(Record("start")).OnComplete(Record("complete")).OnKill(Record("kill"));
    Seconds(0.5);
    EXPECT_NEAR(value, 5.0F, 1e-3F);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    Seconds(0.5);
    EXPECT_FLOAT_EQ(value, 10.0F);
    // The kill callback also runs after a normal ending, and it comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));
    // The handle may still be asked after the manager has let go of the tween.
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0U);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    // After 0.45 s the delay is still running, so the change to 4 counts as the start. Halfway
    // through the tween the value is 4 + 6 * 0.5 = 7; a start read at creation would have given 5.
    FloatTo(10.0F, 1.0F).SetEase(Ease::Linear).SetDelay(0.5F).OnStart(Record("start"));
    Seconds(0.25);
    value = 4.0F;  // changed before the tween starts
    Seconds(0.2);
    EXPECT_TRUE(calls.empty());
    Seconds(0.05);
    EXPECT_EQ(calls.size(), 1U);
    Seconds(0.5);
    EXPECT_NEAR(value, 7.0F, 1e-3F);
}

// `at` is the time in seconds at which the value is checked, and -1 loops means without end.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    double at;
    float expected;
    bool active;
};

TEST_F(TweenTest, LoopsTable) {
    // Each loop lasts one second and covers 0 to 10. At 1.25 s a yoyo is a quarter of the way
    // back, at 7.5; at 1.5 s an incremental one has added half a second range to the first, giving
    // 15.
    const LoopCase cases[] = {
        {"restart mid second loop", 3, LoopType::Restart, 1.5, 5.0F, true},
        {"restart ends at end", 3, LoopType::Restart, 3.0, 10.0F, false},
        {"yoyo goes back", 2, LoopType::Yoyo, 1.25, 7.5F, true},
        {"yoyo ends at start", 2, LoopType::Yoyo, 2.0, 0.0F, false},
        {"incremental goes on", 2, LoopType::Incremental, 1.5, 15.0F, true},
        {"incremental ends doubled", 2, LoopType::Incremental, 2.0, 20.0F, false},
        {"infinite keeps going", -1, LoopType::Restart, 10.5, 5.0F, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A tween left running by the previous case holds a reference to that case's `steps`, so
        // it has to go before time moves on.
        tweens.KillAll();
        value = 0.0F;
        int steps = 0;
        Tween t = tweens.FromTo([this](float v) { value = v; }, 0.0F, 10.0F, 1.0F)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; });
        Seconds(c.at);
        EXPECT_NEAR(value, c.expected, 1e-3F);
        EXPECT_EQ(t.IsActive(), c.active);
        // Counts whole loops finished, for example 1 at 1.5 s and 10 at 10.5 s. The tiny addition
        // keeps rounding from cutting off a loop that has just ended.
        EXPECT_EQ(steps, static_cast<int>(c.at + 1e-6));
    }
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0.0F;
    float unscaled = 0.0F;
    tweens.FromTo([&](float v) { scaled = v; }, 0.0F, 1.0F, 1.0F).SetEase(Ease::Linear);
    tweens.FromTo([&](float v) { unscaled = v; }, 0.0F, 1.0F, 1.0F).SetEase(Ease::Linear).SetUpdate(TimeBase::Unscaled);
    // At scale zero the scaled tween stays at its start while the unscaled one gets halfway.
    loop.SetTimeScale(0.0F);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.0F);
    EXPECT_NEAR(unscaled, 0.5F, 1e-3F);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween t = FloatTo(1.0F, 1.0F).SetEase(Ease::Linear).SetId("bar");
    Seconds(0.25);
    // Returns how many tweens carried the id. The second that passes while paused is not made up
    // later: the tween still needs its remaining 0.75 s.
    EXPECT_EQ(tweens.Pause("bar"), 1);
    Seconds(1.0);
    EXPECT_NEAR(value, 0.25F, 1e-3F);
    t.Play();
    Seconds(0.75);
    EXPECT_FLOAT_EQ(value, 1.0F);
}

TEST_F(TweenTest, VectorColourAndShortestRotation) {
    Vector2 pos{0, 0};
    Color color{1, 1, 1, 1};
    Vector3 euler{0, 0, 350};
    tweens.To([&] { return pos; }, [&](const Vector2& v) { pos = v; }, Vector2{4, -2}, 1.0F).SetEase(Ease::Linear);
    tweens.To([&] { return color; }, [&](const Color& c) { color = c; }, Color{0, 0, 0, 0}, 1.0F).SetEase(Ease::Linear);
    // Going from 350 to 10 directly would turn back by 340 degrees, so the shorter way forward by
    // 20 is taken. The angle is not wrapped: it passes 360 and ends at 370, not 10.
    tweens.Rotate([&] { return euler; }, [&](const Vector3& v) { euler = v; }, Vector3{0, 0, 10}, 1.0F)
        .SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(pos.X, 2.0F, 1e-3F);
    EXPECT_NEAR(pos.Y, -1.0F, 1e-3F);
    EXPECT_NEAR(color.A, 0.5F, 1e-3F);
    EXPECT_NEAR(euler.Z, 360.0F, 1e-2F);  // through 360, not back through 180
    Seconds(0.5);
    EXPECT_NEAR(euler.Z, 370.0F, 1e-3F);
}

TEST_F(TweenTest, CurveEase) {
    // The first two numbers of a key are time and value. The curve reaches 1 at half time and
    // stays there, so the value is 5 after 0.25 s and already at the end value after 0.75 s.
    FloatTo(10.0F, 1.0F).SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5F, 1, 0, 0}, {1, 1, 0, 0}}, CurveInterpolation::Linear));
    Seconds(0.25);
    EXPECT_NEAR(value, 5.0F, 1e-3F);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(value, 10.0F);
}

// Times at which the callbacks of a sequence fired.
class SequenceTest : public TweenTest {
protected:
    std::vector<std::pair<std::string, double>> fired;
    std::function<void()> Mark(std::string name) {
        return [this, name] { fired.emplace_back(name, loop.Time()); };
    }
    // The setter throws its value away, since only the times at which a leg starts and ends
    // matter.
    Tween Leg(float seconds, std::string name) {
        return tweens.FromTo([](float) {}, 0.0F, 1.0F, seconds).OnStart(Mark(name + ".start")).OnComplete(Mark(name + ".end"));
    }
    void ExpectFired(const std::vector<std::pair<std::string, double>>& expected) {
        // Stops the comparison when the counts differ, so the loop below cannot index past the end
        // of `fired`.
        ASSERT_EQ(fired.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(fired[i].first, expected[i].first);
            // Callbacks run on frames, so one may be late by up to a frame at 60 per second.
            EXPECT_NEAR(fired[i].second, expected[i].second, 1.0 / 60.0 + 1e-6) << expected[i].first;
        }
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksRunOnOneTimeline) {
    Sequence s = tweens.CreateSequence();
    // Before the last call, `a` fills 0 to 1 with `joined` starting beside it, the gap lasts to
    // 1.5, and the callback and `b` follow up to 2.5. Insert uses an absolute time and adds no
    // length here. PrependInterval then shifts everything by one second, making 3.5.
    s.Append(Leg(1.0F, "a"))
        .Join(Leg(0.5F, "joined"))
        .AppendInterval(0.5F)
        .AppendCallback(Mark("callback"))
        .Append(Leg(1.0F, "b"))
        .Insert(0.25F, Leg(0.25F, "inserted"))
        .PrependInterval(1.0F);
    s.OnComplete(Mark("sequence"));
    EXPECT_NEAR(s.Duration(), 3.5F, 1e-6F);
    Seconds(5.0);
    ExpectFired({{"a.start", 1.0},
                 {"joined.start", 1.0},
                 {"inserted.start", 1.25},
                 {"joined.end", 1.5},
                 {"inserted.end", 1.5},
                 {"a.end", 2.0},
                 {"callback", 2.5},
                 {"b.start", 2.5},
                 {"b.end", 3.5},
                 {"sequence", 3.5}});
}

TEST_F(SequenceTest, ChainedTweensOnOnePropertyTakeTheirStartWhenReached) {
    Sequence s = tweens.CreateSequence();
    s.Append(FloatTo(0.8F, 0.2F).SetEase(Ease::Linear)).Append(FloatTo(2.0F, 0.5F).SetEase(Ease::Linear));
    // Changed after both legs were built, so the first runs from 1.0 to 0.8. The second takes over
    // at 0.8, and halfway to 2.0 it is at 1.4.
    value = 1.0F;
    Seconds(0.2);
    EXPECT_NEAR(value, 0.8F, 1e-3F);
    Seconds(0.25);
    EXPECT_NEAR(value, 1.4F, 1e-3F);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(value, 2.0F);
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
    Sequence s = tweens.CreateSequence();
    s.AppendCallback(Mark("cb")).Append(FloatTo(1.0F, 1.0F).SetEase(Ease::Linear)).SetLoops(2);
    Seconds(1.5);
    // The second pass starts again from the 0 recorded on the first. Had it read the value afresh,
    // it would have begun at 1 and stayed there.
    EXPECT_NEAR(value, 0.5F, 1e-3F);
    // A callback at time zero fires on the first frame, then again when the second loop begins.
    ExpectFired({{"cb", 1.0 / 60.0}, {"cb", 1.0}});
    Seconds(0.5);
    EXPECT_FLOAT_EQ(value, 1.0F);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardsAndPassesItsCallbacksBothWays) {
    Sequence s = tweens.CreateSequence();
    s.Append(FloatTo(1.0F, 1.0F).SetEase(Ease::Linear)).InsertCallback(0.5F, Mark("middle"));
    // The backward loop passes the callback at 2 - 0.5 = 1.5 s, so it fires once in each
    // direction.
    s.SetLoops(2, LoopType::Yoyo);
    Seconds(1.25);
    EXPECT_NEAR(value, 0.75F, 1e-3F);
    Seconds(0.75);
    EXPECT_FLOAT_EQ(value, 0.0F);
    ExpectFired({{"middle", 0.5}, {"middle", 1.5}});
}

TEST_F(SequenceTest, DelayedCallFiresOnce) {
    tweens.DelayedCall(0.5F, Mark("late"));
    Seconds(2.0);
    ExpectFired({{"late", 0.5}});
}

TEST_F(SequenceTest, NestedSequencesAndPrependKeepOneTimeline) {
    Sequence inner = tweens.CreateSequence();
    inner.Append(Leg(0.5F, "inner")).InsertCallback(0.25F, Mark("inner cb"));
    Sequence outer = tweens.CreateSequence();
    // Prepending 0.5 s moves the nested sequence along with everything else, so it starts at 1.5 s
    // and its own callback at 0.25 comes out at 1.75. Once appended, `inner` no longer plays by
    // itself, or its leg would start right away.
    outer.Append(Leg(1.0F, "a")).Append(inner).Prepend(Leg(0.5F, "first"));
    EXPECT_NEAR(outer.Duration(), 2.0F, 1e-6F);
    Seconds(3.0);
    ExpectFired({{"first.start", 0.0},
                 {"first.end", 0.5},
                 {"a.start", 0.5},
                 {"a.end", 1.5},
                 {"inner.start", 1.5},
                 {"inner cb", 1.75},
                 {"inner.end", 2.0}});
}

TEST_F(TweenTest, ChildCallbacksMayKillTheirSequenceOrEverything) {
    Sequence s = tweens.CreateSequence();
    // Kills the sequence from within the update of its own child, while the manager is still
    // working on it.
    s.Append(FloatTo(1.0F, 1.0F).OnUpdate([&] {
        if (value > 0.5F) s.Kill();
    }));
    s.Append(FloatTo(2.0F, 1.0F));
    Sequence t = tweens.CreateSequence();
    // The appended callback lies at the same moment as the end of the interval, so it is due when
    // KillAll runs and must be dropped all the same.
    t.Append(tweens.Interval(0.2F).OnComplete([&] { tweens.KillAll(); })).AppendCallback(Record("never"));
    Seconds(3.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_LE(value, 1.0F);
    EXPECT_EQ(tweens.ActiveCount(), 0U);
}

TEST_F(TweenTest, CompleteWhileDelayedOrLoopingForever) {
    Tween delayed = FloatTo(3.0F, 1.0F).SetDelay(5.0F).OnStart(Record("start")).OnComplete(Record("complete"));
    loop.Step(0.1);
    // Ends the tween with most of its five-second delay still to go. The start callback is not
    // skipped, so listeners see start before complete.
    delayed.Complete();
    EXPECT_FLOAT_EQ(value, 3.0F);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    float spin = 0.0F;
    Tween forever = tweens.FromTo([&](float v) { spin = v; }, 0.0F, 1.0F, 1.0F).SetLoops(-1, LoopType::Yoyo);
    Seconds(1.25);
    forever.Complete();  // ends the backward loop it is in
    EXPECT_FLOAT_EQ(spin, 0.0F);
    EXPECT_FALSE(forever.IsActive());
}

// Two flags that give the four combinations of how a sequence is found and how it is ended.
struct EndCase {
    const char* name;
    bool byTarget;
    bool complete;
};

TEST_F(SequenceTest, KillAndCompleteByIdAndTarget) {
    const EndCase cases[] = {
        {"kill by id", false, false},
        {"kill by target", true, false},
        {"complete by id", false, true},
        {"complete by target", true, true},
    };
    // Only its address is used, as the id; the number is never read.
    int owner = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        value = 0.0F;
        Sequence s = tweens.CreateSequence();
        s.Append(FloatTo(1.0F, 1.0F)).AppendCallback(Record("between")).Append(FloatTo(3.0F, 1.0F));
        s.SetId(&owner).SetTarget(&value).OnComplete(Record("complete")).OnKill(Record("kill"));
        Seconds(0.5);
        int touched = 0;
        // Both kinds of call are made half a second in, during the first leg. Completing runs the
        // rest of the timeline, so `between` fires and the value ends at 3; killing stops where it
        // is and fires only the kill callback.
        if (c.complete) {
            touched = c.byTarget ? tweens.CompleteTarget(&value) : tweens.Complete(&owner);
        } else {
            touched = c.byTarget ? tweens.KillTarget(&value) : tweens.Kill(&owner);
        }
        // The count is of sequences, not of the tweens inside them.
        EXPECT_EQ(touched, 1);
        EXPECT_FALSE(s.IsActive());
        if (c.complete) {
            EXPECT_FLOAT_EQ(value, 3.0F);
            EXPECT_EQ(calls, (std::vector<std::string>{"between", "complete", "kill"}));
        } else {
            EXPECT_LT(value, 1.0F);
            EXPECT_EQ(calls, std::vector<std::string>{"kill"});
        }
        const float held = value;
        Seconds(2.0);
        // Two more seconds would be enough for a leg that had wrongly survived to change the
        // value.
        EXPECT_EQ(value, held);
        EXPECT_FALSE(tweens.IsTweening(&owner));
    }
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    // Declared before it is assigned so that the callback can capture the handle by reference and
    // kill its own tween.
    Tween self;
    self = FloatTo(1.0F, 1.0F).OnUpdate([&] {
        calls.push_back("update");
        self.Kill();
    });
    FloatTo(1.0F, 1.0F).OnStart([&] { tweens.KillAll(); });
    Sequence s = tweens.CreateSequence();
    s.AppendCallback([&] { s.Kill(true); }).Append(FloatTo(5.0F, 1.0F)).OnComplete(Record("seq complete"));
    Seconds(1.0);
    EXPECT_EQ(tweens.ActiveCount(), 0U);
    // Leaves room for one update, since the tween kills itself on it, and one completion of the
    // sequence.
    EXPECT_LE(calls.size(), 2U);
}

TEST_F(TweenTest, CompleteFromItsOwnCallbackEndsOnce) {
    Sequence s = tweens.CreateSequence();
    int completes = 0;
    // The callback sits at time zero, so the sequence completes in the middle of its own update.
    // The value jumps to 5 after a tenth of a second, and the completion must not be reported a
    // second time when that update finishes.
    s.AppendCallback([&] { s.Complete(); }).Append(FloatTo(5.0F, 1.0F)).OnComplete([&] { ++completes; });
    Seconds(0.1);
    EXPECT_FLOAT_EQ(value, 5.0F);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsWithoutTouchingIt) {
    auto sprite = std::make_shared<float>(0.0F);
    std::weak_ptr<float> weak = sprite;
    float* raw = sprite.get();
    // The setter holds a raw pointer that does not keep the float alive. SetLink ties the tween to
    // the object's lifetime, so it has to stop before its next write once the object is gone, and
    // it does so without firing the completion callback.
    Tween alone = tweens.FromTo([raw](float v) { *raw = v; }, 0.0F, 1.0F, 1.0F).SetLink(sprite).OnComplete(Record("complete"));
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.FromTo([raw](float v) { *raw = v; }, 0.0F, 1.0F, 1.0F).SetLink(sprite).OnUpdate([raw] { *raw += 0.0F; }));
    s.Append(FloatTo(1.0F, 1.0F));
    Seconds(0.5);
    sprite.reset();  // ASan reports any later write through raw
    Seconds(2.0);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(value, 1.0F);  // the rest of the sequence still plays
}

// Tween and token are copied into the coroutine frame, while `out` must outlive the task. A killed
// tween arrives as false, but a cancelled token leaves through an exception, so nothing is pushed
// then.
Task<void> AwaitTween(Tween tween, Engine::Tasks::CancellationToken token, std::vector<std::string>& out) {
    Task<bool> wait = tween.AwaitCompletion(token);
    const bool completed = co_await std::move(wait);
    out.push_back(completed ? "completed" : "killed");
}

TEST_F(TweenTest, AwaitingATweenEndsWithHowItEnded) {
    Task<void> done = AwaitTween(FloatTo(1.0F, 1.0F), {}, calls);
    Tween killedOne = FloatTo(1.0F, 1.0F);
    Task<void> killed = AwaitTween(killedOne, {}, calls);
    Seconds(0.5);
    killedOne.Kill();
    // Killing the tween resumes its waiter within the call; no step is needed.
    EXPECT_EQ(calls, std::vector<std::string>{"killed"});
    Seconds(0.5);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(calls, (std::vector<std::string>{"killed", "completed"}));

    CancellationTokenSource cts;
    Tween cancelled = FloatTo(5.0F, 1.0F);
    Task<void> waiting = AwaitTween(cancelled, cts.Token(), calls);
    Seconds(0.25);
    cts.Cancel();
    // A cancelled wait ends on the next frame, and a frame of zero length is enough.
    loop.Step(0.0);
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_FALSE(cancelled.IsActive());  // cancelling the wait kills the tween

    Tween late = FloatTo(1.0F, 1.0F);
    // Here the wait ends at once without a frame, and the tween is killed as well.
    Task<void> never = AwaitTween(late, cts.Token(), calls);  // a token cancelled before the wait
    EXPECT_TRUE(never.IsCanceled());
    EXPECT_FALSE(late.IsActive());
}

TEST_F(TweenTest, ManagerGoneAbandonsWaitersAndWritesNothing) {
    // A second manager on the same loop, so that it can be destroyed while the loop keeps running.
    auto local = std::make_unique<TweenManager>(loop);
    bool resumed = false;
    auto body = [&]() -> Task<void> {
        Task<bool> wait = local->FromTo([](float) {}, 0.0F, 1.0F, 1.0F).AwaitCompletion();
        co_await std::move(wait);
        resumed = true;
    };
    Task<void> t = body();
    Seconds(0.25);
    local.reset();
    // The loop goes on for another second, which would expose an update still registered for the
    // destroyed manager or a waiter that carried on.
    Seconds(1.0);
    EXPECT_FALSE(resumed);
}

}  // namespace
