#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Loop/FrameLoop.h"
#include "engine/Random/Random.h"
#include "engine/Reactive/Event.h"
#include "engine/Render/IRenderer.h"
#include "engine/Tween/Ease.h"

namespace Engine::Particles {

using Render::Color;
using Render::Rect;
using Render::Vector2;

struct Range {
    float Min = 1.0F;
    float Max = 1.0F;
};

struct EmitterSettings {
    int BurstCount = 10;
    Range Lifetime{1.0F, 1.0F};    // seconds
    Range StartSpeed{1.0F, 1.0F};  // units per second
    Range StartSize{1.0F, 1.0F};
    Color StartColorMin{1, 1, 1, 1};  // each channel drawn between the two
    Color StartColorMax{1, 1, 1, 1};
    float DirectionDegrees = 90.0F;  // 0 along +x, 90 along +y
    float SpreadDegrees = 360.0F;    // the cone around the direction
    float ShapeRadius = 0.0F;        // particles start within this distance of the origin
    Vector2 Gravity{0.0F, 0.0F};     // units per second squared
    float Drag = 0.0F;               // share of the speed lost per second
    // Particles fly to the target after TargetDelay seconds and arrive when their
    // life ends, eased by TargetEase.
    std::optional<Vector2> Target;
    float TargetDelay = 0.0F;
    Tween::Ease TargetEase = Tween::Ease::InQuad;
    // A particle that enters the rect raises OnCollision once.
    std::optional<Rect> CollisionRect;
    bool DieOnCollision = true;
    bool FadeOut = false;  // alpha falls to 0 over the life
    Loop::TimeBase TimeBase = Loop::TimeBase::Scaled;
    std::uint64_t Seed = 1;
};

struct Particle {
    Vector2 Position;
    Vector2 Velocity;
    float Size = 1.0F;
    Color Tint;
    float StartAlpha = 1.0F;
    float Age = 0.0F;
    float Lifetime = 1.0F;
    Vector2 Free;  // where it would be without the target
    bool Collided = false;
};

// Bursts of short-lived sprites (coins, stars) whose states a scene draws.
// Deterministic for a seed. Events are raised after the frame's step, so a
// handler may burst again or drop the emitter's owner.
class ParticleEmitter {
public:
    explicit ParticleEmitter(EmitterSettings settings);

    // count < 0: the settings' burst count.
    void Burst(Vector2 origin, int count = -1);
    void Update(float deltaTime);
    void Clear() { _particles.clear(); }

    const std::vector<Particle>& Particles() const { return _particles; }
    std::size_t AliveCount() const { return _particles.size(); }
    bool IsPlaying() const { return !_particles.empty(); }

    EmitterSettings& Settings() { return _settings; }
    const EmitterSettings& Settings() const { return _settings; }

    // A particle reached the collision rect (the particle as it was then).
    Reactive::Event<const Particle&> OnCollision;
    // The last particle of the bursts is gone.
    Reactive::Event<> OnFinished;

private:
    EmitterSettings _settings;
    RandomGenerator _random;
    std::vector<Particle> _particles;
    std::vector<Particle> _collided;
};

// Ticks every emitter made through it once per frame; emitters live with
// their owners.
class ParticleSystem {
public:
    explicit ParticleSystem(Loop::FrameLoop& loop);
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    std::shared_ptr<ParticleEmitter> Create(EmitterSettings settings);
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    Loop::FrameLoop& _loop;
    Loop::TickId _tick = 0;
    std::vector<std::weak_ptr<ParticleEmitter>> _emitters;
};

}  // namespace Engine::Particles
