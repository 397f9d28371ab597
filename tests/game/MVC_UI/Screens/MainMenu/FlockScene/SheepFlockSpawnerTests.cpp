#include <gtest/gtest.h>

#include "tests/game/MVC_UI/Screens/MainMenu/FlockScene/FlockFixture.h"

namespace {

using RamfoldTests::Flock::FlockFixture;
using RamfoldTests::Flock::SheepAnimationState;
using RamfoldTests::Flock::Vec3;
namespace Flock = RamfoldTests::Flock::Flock;

// The default scene's area: 880 x 550 px in its own space, 32 px a world unit.
constexpr float HALF_W = 440.0F;

float Distance(Vec3 a, Vec3 b) {
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) + (a.Z - b.Z) * (a.Z - b.Z));
}

TEST(SheepFlockSpawner, KeepsOneSheepPerWalletSheepAndTheOldestLeaveFirst) {
    FlockFixture f;
    f.SetFlock(0);
    f.MakeScene();
    EXPECT_TRUE(f.Sheeps().empty());
    EXPECT_EQ(f.Pool()->NumTotal(), 15U);  // built up front, under the group
    EXPECT_EQ(f.Group().ChildCount(), 15U);

    f.SetFlock(3);
    ASSERT_EQ(f.Sheeps().size(), 3U);
    for (const auto& sheep : f.Sheeps()) {
        EXPECT_EQ(FlockFixture::StateOf(*sheep), SheepAnimationState::Born);
        EXPECT_TRUE(sheep->SheepNode()->ActiveSelf());
        EXPECT_EQ(sheep->SheepSpawnArea, f.Spawner().SpawnArea());
    }
    f.SetFlock(5);
    const auto spawned = f.Sheeps();
    f.SetFlock(2);
    ASSERT_EQ(f.Sheeps().size(), 2U);
    EXPECT_EQ(f.Sheeps()[0], spawned[3]);
    EXPECT_EQ(f.Sheeps()[1], spawned[4]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FlockFixture::StateOf(*spawned[i]), SheepAnimationState::None);
        EXPECT_FALSE(spawned[i]->SheepNode()->ActiveSelf());
    }
    EXPECT_EQ(f.Wallet()->GetAmount(), 2);
    EXPECT_TRUE(f.log.Errors().empty()) << f.log.Errors().front();
}

TEST(SheepFlockSpawner, ALargerFlockBuildsMoreSheepAndAnOverfullOneShowsABoundedCount) {
    FlockFixture f;
    f.SetFlock(20);
    f.MakeScene();
    EXPECT_EQ(f.Sheeps().size(), 20U);
    EXPECT_EQ(f.Pool()->NumTotal(), 20U);

    // Rewards can overshoot the limit; the scene shows what it can and leaves the wallet alone.
    f.Wallet()->SetAmount(100000);
    EXPECT_EQ(f.Sheeps().size(), static_cast<std::size_t>(Flock::SheepFlockSpawner::MAX_SHOWN_SHEEP));
    EXPECT_EQ(f.Wallet()->GetAmount(), 100000);
    f.Wallet()->SetAmount(-3);
    EXPECT_TRUE(f.Sheeps().empty());
    EXPECT_EQ(f.Wallet()->GetAmount(), -3);
}

TEST(SheepFlockSpawner, PlacesASheepAtTheFirstCandidateApartFromTheOthersAndInsideTheArea) {
    FlockFixture f;
    f.SetFlock(0);
    f.MakeScene();
    f.SetFlock(1);  // the unscripted draws put the first sheep at the area's centre
    const Vec3 first = f.Sheeps()[0]->SheepPosition();
    const auto& area = *f.Spawner().SpawnArea();
    const auto centre = area.LocalToWorld({0.0F, 0.0F});
    EXPECT_FLOAT_EQ(first.X, centre.X);
    EXPECT_FLOAT_EQ(first.Z, first.Y + 90.0F);

    // Candidates: on the first sheep, 2 units off it, past the right edge (by the jitter),
    // then 10 units off: the last is the first valid one.
    f.random->Script(-HALF_W, HALF_W, {0.0F, 64.0F, HALF_W, 320.0F});
    f.random->Script(-0.5F, 0.5F, {0.0F, 0.0F, 0.5F, 0.0F});
    f.SetFlock(2);
    const Vec3 second = f.Sheeps()[1]->SheepPosition();
    EXPECT_FLOAT_EQ(second.X, area.LocalToWorld({320.0F, 0.0F}).X);
    EXPECT_FLOAT_EQ(second.Z, second.Y + 90.0F);
    EXPECT_GE(Distance(first, second), Flock::SheepFlockSpawner::_minSheepDistance);
}

TEST(SheepFlockSpawner, ACrowdedAreaStillTakesTheLastOfTwentyFiveCandidates) {
    FlockFixture f;
    f.SetFlock(1);
    f.MakeScene();
    const auto before = f.random->drawn.size();
    // Every candidate lands on the first sheep.
    f.SetFlock(2);
    ASSERT_EQ(f.Sheeps().size(), 2U);
    EXPECT_EQ(f.random->drawn.size() - before, 25U * 4U);
    EXPECT_EQ(f.Sheeps()[1]->SheepPosition(), f.Sheeps()[0]->SheepPosition());
}

TEST(SheepFlockSpawner, AnAreaWithoutWidthPlacesNothingUntilTheNextChangeAfterLayout) {
    FlockFixture f;
    f.SetFlock(0);
    f.MakeScene({160.0F, 800.0F});  // the area's insets take the whole width
    f.SetFlock(3);
    EXPECT_TRUE(f.Sheeps().empty());
    f.Root().SetSizeDelta({1040.0F, 800.0F});
    f.SetFlock(4);
    EXPECT_EQ(f.Sheeps().size(), 4U);
}

TEST(SheepFlockSpawner, FollowsTheWalletOnlyWhileEnabledAndCatchesUpWhenEnabledAgain) {
    FlockFixture f;
    f.SetFlock(3);
    f.MakeScene();
    f.Root().SetActive(false);
    f.SetFlock(6);
    EXPECT_EQ(f.Sheeps().size(), 3U);
    f.Root().SetActive(true);
    EXPECT_EQ(f.Sheeps().size(), 6U);
    f.SetFlock(1);
    EXPECT_EQ(f.Sheeps().size(), 1U);
}

TEST(SheepFlockSpawner, AContainerWithoutTheFlockLeavesTheMeadowEmptyWithAnErrorLine) {
    FlockFixture f;
    f.MakeScene({1040.0F, 800.0F}, false);
    const auto bare = std::make_shared<Engine::DI::DiContainer>();
    Flock::InjectFlockScene(f.Root(), *bare);
    EXPECT_FALSE(f.log.Errors().empty());
    f.SetFlock(4);
    EXPECT_TRUE(f.Sheeps().empty());
}

}  // namespace
