/*
 * Runs pooled sheep through their animation states on a test clock with scripted random draws, and
 * checks the current state, the animator states entered, the sounds and the position. A state
 * change shows at once in the state manager, while its animation and sound follow a short
 * transition, so the tests advance about 0.3 s before looking at the animator. Random values have
 * to be scripted before the change that draws them. Shrinking the flock puts a sheep to rest in
 * the None state, and growing it sends the same object through its birth again.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/game/MVC_UI/Screens/MainMenu/FlockScene/FlockFixture.h"

namespace {

using RamfoldTests::Flock::FlockFixture;
using RamfoldTests::Flock::SheepAnimationState;
using RamfoldTests::Flock::Vec3;
namespace Flock = RamfoldTests::Flock::Flock;
namespace Sheep = RamfoldTests::Flock::Sheep;

// The animator states each pooled sheep enters, by sheep object.
struct EnteredStates {
    // Subscribes to the group's children even while they rest in the pool, so it can be built with
    // an empty flock and still catch a later birth from its first animator state.
    explicit EnteredStates(FlockFixture& f) {
        for (const auto& child : f.Group().Children()) {
            auto* animator = child->GetComponent<Engine::UI::AnimatorComponent>()->Animator();
            // The callback keeps this pointer. Elements of a std::map stay in place when others
            // are inserted, so it remains valid while the loop goes on adding children.
            auto* list = &lists[child.get()];
            subscriptions.push_back(animator->StateEntered.Subscribe(
                [list](int, const std::string& name) { list->push_back(name); }));
        }
    }
    std::vector<std::string>& Of(const Flock::SheepFacade& sheep) { return lists[sheep.SheepNode()]; }
    std::map<const Engine::Scene::Node*, std::vector<std::string>> lists;
    // Declared after the lists, so it is destroyed before the vectors its callbacks write to.
    std::vector<Engine::Reactive::Event<int, const std::string&>::Subscription> subscriptions;
};

// One sheep on the meadow, idle once born.
struct OneSheep : FlockFixture {
    // The scene is built with a flock of zero so that the recorder is listening before the sheep
    // is born; with the sheep there first, "Transition" and "Born" could be missing from the
    // record.
    explicit OneSheep(bool pastBirth = true) {
        SetFlock(0);
        MakeScene();
        entered = std::make_unique<EnteredStates>(*this);
        SetFlock(1);
        if (pastBirth) PastBirth();
    }
    // Looks the sheep up anew on each call and needs a flock that is not empty, so the lifecycle
    // tests keep their own pointer across SetFlock(0).
    Flock::SheepFacade& It() const { return *Sheeps().front(); }
    SheepAnimationState Now() const { return StateOf(It()); }
    void Change(SheepAnimationState state) { It().StateManager().ChangeState(state, true); }
    std::vector<std::string>& Entered() { return entered->Of(It()); }
    // Walks stop half a unit inside the area: with edges at 0 and 10 the limits would be 0.5 and
    // 9.5. Corner 0 supplies the left edge, corner 3 the right one.
    float LeftLimit() const {
        Engine::Scene::Vec2 corners[4];
        It().SheepSpawnArea->GetWorldCorners(corners);
        return corners[0].X + 0.5F;
    }
    float RightLimit() const {
        Engine::Scene::Vec2 corners[4];
        It().SheepSpawnArea->GetWorldCorners(corners);
        return corners[3].X - 0.5F;
    }
    void PlaceAtX(float x) {
        Vec3 p = It().SheepPosition();
        p.X = x;
        It().SetSheepPosition(p);
    }
    std::unique_ptr<EnteredStates> entered;
};

// The bounds 0.2, 0.35, 0.5, 0.65 and 0.8 give Idle and Sleep a span of 0.2 and the four states
// between them 0.15 each. A value on a bound belongs to the state above it, and 1.0 itself must
// still give Sleep.
TEST(SheepStateIdle, PicksTheNextStateByItsWeights) {
    const std::vector<std::pair<float, SheepAnimationState>> cases = {
        {0.0F, SheepAnimationState::Idle},       {0.199F, SheepAnimationState::Idle},
        {0.2F, SheepAnimationState::Chew},       {0.349F, SheepAnimationState::Chew},
        {0.35F, SheepAnimationState::Sit},       {0.5F, SheepAnimationState::TurnLeft},
        {0.65F, SheepAnimationState::TurnRight}, {0.799F, SheepAnimationState::TurnRight},
        {0.8F, SheepAnimationState::Sleep},      {1.0F, SheepAnimationState::Sleep},
    };
    for (const auto& [r, expected] : cases) {
        EXPECT_EQ(Sheep::SheepStateIdle::PickNextState(r), expected) << "r = " << r;
    }
}

TEST(SheepStateBorn, PlaysTheBirthAfterTheTransitionThenIdlesWithoutOne) {
    OneSheep f(false);
    EXPECT_EQ(f.Now(), SheepAnimationState::Born);
    EXPECT_TRUE(f.audio->played.empty());  // the sound follows the transition's delay
    f.Advance(0.3F);
    // The full list is compared, so a second "Transition" on the way to Idle would fail the later
    // check.
    EXPECT_EQ(f.Entered(), (std::vector<std::string>{"Transition", "Born"}));
    EXPECT_EQ(f.audio->played, std::vector<std::string>{"Sfx:sheep_born"});
    EXPECT_EQ(f.Now(), SheepAnimationState::Born);
    f.PastBirth();
    EXPECT_EQ(f.Now(), SheepAnimationState::Idle);
    EXPECT_EQ(f.Entered(), (std::vector<std::string>{"Transition", "Born", "Idle"}));
    EXPECT_EQ(f.audio->played, std::vector<std::string>{"Sfx:sheep_born"});  // idle has no sound
}

TEST(SheepStateIdle, WhenItsTimeEndsPicksAStateOrIdlesOnWithoutANewTrigger) {
    OneSheep f(false);
    f.random->Script(5.0F, 10.0F, {5.0F});  // the idle time drawn at birth's end
    // Two picks in turn: 0.1 lies below 0.2 and stays Idle, then 0.2 is the first value that gives
    // Chew.
    f.random->Script(0.0F, 1.0F, {0.1F, 0.2F});
    f.PastBirth();
    ASSERT_EQ(f.Now(), SheepAnimationState::Idle);
    const auto enteredBefore = f.Entered().size();
    f.Advance(5.0F);
    EXPECT_EQ(f.Now(), SheepAnimationState::Idle);
    EXPECT_EQ(f.Entered().size(), enteredBefore);  // no new animation
    // The scripted 5.0 is used up, so a value above 6 can only come from a fresh draw, not from
    // the old timer. The next advance of 7.6 s just outlasts it.
    EXPECT_GT(FlockFixture::State<Sheep::SheepStateIdle>(f.It())->Timer(), 6.0F);  // drawn again: 7.5
    f.Advance(7.6F);
    EXPECT_EQ(f.Now(), SheepAnimationState::Chew);
    f.Advance(0.3F);
    EXPECT_EQ(f.Entered().back(), "Chew");
    EXPECT_EQ(f.audio->played.back(), "Sfx:sheep_chew");
}

TEST(SheepTimedStates, ChewSitAndSleepReturnToIdleWhenTheirTimeEnds) {
    const std::vector<std::pair<SheepAnimationState, std::string>> cases = {
        {SheepAnimationState::Chew, "Chew"}, {SheepAnimationState::Sit, "Sit"}, {SheepAnimationState::Sleep, "Sleep"}};
    for (const auto& [state, animation] : cases) {
        OneSheep f;
        // The 9.0 goes to idle and the 6.0 to the tested state, which therefore still runs at 5.8
        // s and has ended at 6.1 s. Were the draws swapped, it would last 9 s and fail the second
        // check.
        f.random->Script(5.0F, 10.0F, {9.0F, 6.0F});  // idle's exit draws first, then the entered state
        f.Change(state);
        f.Advance(5.8F);
        EXPECT_EQ(f.Now(), state) << animation;
        EXPECT_EQ(f.Entered().back(), animation);
        f.Advance(0.3F);
        EXPECT_EQ(f.Now(), SheepAnimationState::Idle) << animation;
        f.Advance(0.3F);
        EXPECT_EQ(f.Entered().back(), "Idle") << animation;
    }
}

TEST(SheepWalk, EndsAtTheLimitWithTimeLeftOrWhenItsTimeRunsOutFarFromIt) {
    OneSheep f;
    // Six seconds are more than the walk needs: one unit at 0.3 to 0.8 units per second takes
    // about 3.3 s at most, so the limit ends it and not the timer.
    f.random->Script(3.0F, 6.0F, {6.0F});
    f.PlaceAtX(f.LeftLimit() + 1.0F);
    f.Change(SheepAnimationState::TurnLeft);
    const float speed = FlockFixture::State<Sheep::SheepStateWalkLeft>(f.It())->MoveSpeed();
    // Stops 0.1 s short of the limit; the next advance passes it by 0.1 s.
    f.Advance(1.0F / speed - 0.1F);
    EXPECT_EQ(f.Now(), SheepAnimationState::TurnLeft);
    f.Advance(0.2F);
    EXPECT_EQ(f.Now(), SheepAnimationState::Idle);
    EXPECT_FLOAT_EQ(f.It().SheepPosition().X, f.LeftLimit());  // never beyond it

    // Now the timer decides: in 2 s the sheep covers at most 1.6 units from the left limit, and
    // the checks at 1.95 s and 2.05 s bracket the end.
    f.random->Script(2.0F, 5.0F, {2.0F});
    const Vec3 start = f.It().SheepPosition();
    f.Change(SheepAnimationState::TurnRight);
    f.Advance(1.95F);
    EXPECT_EQ(f.Now(), SheepAnimationState::TurnRight);
    f.Advance(0.1F);
    EXPECT_EQ(f.Now(), SheepAnimationState::Idle);
    const Vec3 end = f.It().SheepPosition();
    const float rightSpeed = FlockFixture::State<Sheep::SheepStateWalkRight>(f.It())->MoveSpeed();
    // The tolerance equals 0.05 s of walking, since the clock moves in steps and the walk need not
    // end at exactly 2 s.
    EXPECT_NEAR(end.X - start.X, rightSpeed * 2.0F, rightSpeed * 0.05F);
    EXPECT_EQ(end.Y, start.Y);  // only x changes
    EXPECT_EQ(end.Z, start.Z);
}

TEST(SheepWalk, ASheepAtAnEdgeWalksTheOtherWay) {
    for (const bool leftEdge : {true, false}) {
        OneSheep f;
        f.PlaceAtX(leftEdge ? f.LeftLimit() + 0.3F : f.RightLimit() - 0.3F);
        f.Change(leftEdge ? SheepAnimationState::TurnLeft : SheepAnimationState::TurnRight);
        // Read with no advance in between: the turn to the other side happens inside the state
        // change itself.
        EXPECT_EQ(f.Now(), leftEdge ? SheepAnimationState::TurnRight : SheepAnimationState::TurnLeft);
        f.Advance(0.3F);
        EXPECT_EQ(f.Entered().back(), leftEdge ? "WalkRight" : "WalkLeft");
        // Looks through the whole record, so even a brief entry into the wrong walk fails.
        for (const auto& name : f.Entered()) EXPECT_NE(name, leftEdge ? "WalkLeft" : "WalkRight");
    }
}

TEST(SheepWalk, OnAnAreaTooNarrowToWalkInTheSheepIdlesInsteadOfBouncing) {
    FlockFixture f;
    f.SetFlock(1);
    // With half a unit taken off at both sides, 1.25 leaves the limits just 0.25 apart. Either
    // walk would hand over to the other, so Idle has to end the exchange.
    f.MakeScene({160.0F + 40.0F, 800.0F});  // 1.25 world units wide: both limits within reach
    f.PastBirth();
    auto& sheep = *f.Sheeps().front();
    for (const auto walk : {SheepAnimationState::TurnLeft, SheepAnimationState::TurnRight}) {
        sheep.StateManager().ChangeState(walk, true);
        EXPECT_EQ(FlockFixture::StateOf(sheep), SheepAnimationState::Idle);
    }
}

TEST(SheepWalk, EachWalkOfASheepHasItsOwnSpeedWithinItsRange) {
    FlockFixture f;
    // Needs varied draws: one fixed value for the speed range would make both walks equally fast
    // and leave the count at 0.
    f.random->useGenerator = true;
    f.SetFlock(15);
    f.MakeScene();
    int differing = 0;
    for (const auto& sheep : f.Sheeps()) {
        const float left = FlockFixture::State<Sheep::SheepStateWalkLeft>(*sheep)->MoveSpeed();
        const float right = FlockFixture::State<Sheep::SheepStateWalkRight>(*sheep)->MoveSpeed();
        EXPECT_GE(left, 0.3F);
        EXPECT_LE(left, 0.8F);
        EXPECT_GE(right, 0.3F);
        EXPECT_LE(right, 0.8F);
        if (left != right) ++differing;
    }
    // Also proves that the loop saw 15 sheep, as an empty flock would pass the range checks
    // unnoticed.
    EXPECT_EQ(differing, 15);
}

TEST(SheepLifecycle, ADespawnMidWalkRestsInNoneAndTheNextSpawnIsBornAgain) {
    OneSheep f;
    const auto sheep = f.Sheeps().front();
    f.Change(SheepAnimationState::TurnLeft);
    ASSERT_EQ(f.Now(), SheepAnimationState::TurnLeft);
    f.SetFlock(0);
    EXPECT_EQ(FlockFixture::StateOf(*sheep), SheepAnimationState::None);
    // Taken after the despawn; a walk still ticking would move x by at least 0.3 in the next
    // second.
    const Vec3 resting = sheep->SheepPosition();
    f.Advance(1.0F);
    EXPECT_EQ(sheep->SheepPosition(), resting);  // no tick in the pool
    f.SetFlock(1);
    EXPECT_EQ(f.Sheeps().front(), sheep);  // the same pooled object
    EXPECT_EQ(f.Now(), SheepAnimationState::Born);
    f.PastBirth();
    EXPECT_EQ(f.Now(), SheepAnimationState::Idle);
}

TEST(SheepLifecycle, ABirthCutShortByADespawnNeverTurnsTheRestingSheepIdle) {
    OneSheep f(false);
    const auto sheep = f.Sheeps().front();
    // Long enough for "Born" to be entered, too short for the birth to end.
    f.Advance(0.3F);
    f.SetFlock(0);
    // The animator goes away with the birth's wait still running: the wait ends at once,
    // and must not speak for the sheep now resting in the pool.
    sheep->View()->Animator()->Destroy();
    f.Advance(1.0F);
    EXPECT_EQ(FlockFixture::StateOf(*sheep), SheepAnimationState::None);
    // Without an animator a birth ends on the next frame; a respawn is born again and idles.
    f.SetFlock(1);
    EXPECT_EQ(FlockFixture::StateOf(*sheep), SheepAnimationState::Born);
    f.Advance(0.1F);
    EXPECT_EQ(FlockFixture::StateOf(*sheep), SheepAnimationState::Idle);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(f.log.Errors().empty()) << f.log.Errors().front();
}

}  // namespace

TEST(SheepLifecycle, ASheepBornLongAfterTheFlockWasBuiltPlaysItsBirthThenIdles) {
    FlockFixture f;
    f.SetFlock(0);
    f.MakeScene();
    // Has to listen before the rest period, so that anything a resting animator entered would show
    // up ahead of "Transition" in the final list.
    EnteredStates entered(f);
    // A resting sheep's animator stands still: no work for it, and its rest state does not play through.
    for (const auto& child : f.Group().Children()) {
        EXPECT_FALSE(child->GetComponent<Engine::UI::AnimatorComponent>()->Animator()->Enabled());
    }
    f.Advance(12.0F);  // a refill minutes later, as far as the rest state is concerned
    f.SetFlock(1);
    const auto& sheep = *f.Sheeps().front();
    // A short step, to catch a birth that is over as soon as it starts.
    f.Advance(0.05F);
    EXPECT_EQ(FlockFixture::StateOf(sheep), SheepAnimationState::Born);
    f.PastBirth();
    EXPECT_EQ(FlockFixture::StateOf(sheep), SheepAnimationState::Idle);
    EXPECT_EQ(FlockFixture::AnimatorState(sheep), "Idle");
    EXPECT_EQ(entered.Of(sheep), (std::vector<std::string>{"Transition", "Born", "Idle"}));
}
