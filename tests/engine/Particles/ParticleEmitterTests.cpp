/*
 * Fires bursts from emitters owned by a ParticleSystem and steps a manual FrameLoop to see how
 * particles fly, collide and expire. Coins supplies the shared settings, which individual tests
 * alter before calling Create. Results come back through OnCollision and OnFinished handlers or by
 * reading Particles, and nothing moves until the loop is advanced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Loop/FrameLoop.h"
#include "engine/Particles/ParticleEmitter.h"

using Engine::Loop::FrameLoop;
using namespace Engine::Particles;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    // The system holds on to the loop it is given, so the loop must be declared first.
    FrameLoop loop{true};
    ParticleSystem system{loop};

    // Lifetimes are in seconds while AdvanceTime takes milliseconds. The collision rectangle is a
    // unit square centred on the target at (10, 10), so its left edge is 9.5.
    static EmitterSettings Coins() {
        EmitterSettings s;
        s.BurstCount = 12;
        s.Lifetime = {0.6F, 1.0F};
        s.StartSpeed = {2.0F, 5.0F};
        s.StartSize = {0.5F, 1.0F};
        s.Gravity = {0.0F, -9.8F};
        s.Target = Vector2{10.0F, 10.0F};
        s.TargetDelay = 0.2F;
        s.CollisionRect = Rect{9.5F, 9.5F, 1.0F, 1.0F};
        return s;
    }
};

TEST_F(ParticleTest, EveryParticleOfABurstArrivesAtTheTargetOnce) {
    auto emitter = system.Create(Coins());
    int arrivals = 0;
    int finished = 0;
    emitter->OnCollision.Add([&](const Particle& p) {
        ++arrivals;
        EXPECT_GE(p.Position.X, 9.5F);
    });
    emitter->OnFinished.Add([&] { ++finished; });
    emitter->Burst({0.0F, 0.0F});
    EXPECT_EQ(emitter->AliveCount(), 12U);
    // 1100 ms outlasts the longest lifetime of 1.0 s, so the whole burst has ended by now.
    loop.AdvanceTime(1100.0);
    EXPECT_EQ(arrivals, 12);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(emitter->IsPlaying());
}

TEST_F(ParticleTest, WithoutATargetParticlesFallAndDieOfAgeWithoutColliding) {
    EmitterSettings s = Coins();
    s.Target.reset();
    s.SpreadDegrees = 0.0F;  // straight up
    auto emitter = system.Create(s);
    int arrivals = 0;
    emitter->OnCollision.Add([&](const Particle&) { ++arrivals; });
    emitter->Burst({0.0F, 0.0F}, 3);
    // Half a second is under the shortest lifetime of 0.6 s, so there are still particles to
    // inspect.
    loop.AdvanceTime(500.0);
    for (const auto& p : emitter->Particles()) {
        EXPECT_NEAR(p.Position.X, 0.0F, 1e-4F);
        // The fastest start is 5.0, and 0.5 s of gravity takes 4.9 off it, leaving at most about
        // 0.1. Using 0.45 s sets the bound at 0.59, which leaves slack for frame stepping.
        EXPECT_LT(p.Velocity.Y, 5.0F - 9.8F * 0.45F);  // gravity slowed the climb
    }
    loop.AdvanceTime(600.0);
    EXPECT_EQ(emitter->AliveCount(), 0U);
    EXPECT_EQ(arrivals, 0);
}

TEST_F(ParticleTest, SameSeedSameFlight) {
    auto a = system.Create(Coins());
    auto b = system.Create(Coins());
    a->Burst({1.0F, 2.0F});
    b->Burst({1.0F, 2.0F});
    loop.AdvanceFrames(20);
    // Equal counts must hold before the loop, which indexes both lists by the first one's size.
    // Positions are compared exactly because the two flights should be identical, not merely
    // close.
    ASSERT_EQ(a->AliveCount(), b->AliveCount());
    for (std::size_t i = 0; i < a->AliveCount(); ++i) {
        EXPECT_EQ(a->Particles()[i].Position.X, b->Particles()[i].Position.X);
        EXPECT_EQ(a->Particles()[i].Tint.A, b->Particles()[i].Tint.A);
    }
}

TEST_F(ParticleTest, AHandlerMayDropTheEmittersOwner) {
    auto emitter = system.Create(Coins());
    int arrivals = 0;
    // The handler drops the test's pointer while the emitter is still in the middle of its update.
    // At least one arrival is required rather than twelve, since the rest of the burst may end
    // with its owner.
    emitter->OnCollision.Add([&](const Particle&) {
        ++arrivals;
        emitter.reset();
    });
    emitter->Burst({0.0F, 0.0F});
    loop.AdvanceTime(2000.0);
    EXPECT_GE(arrivals, 1);
    EXPECT_FALSE(emitter);
}

}  // namespace
