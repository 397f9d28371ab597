/*
 * Spawns particles in bursts and steps them until they outlive their lifetime or die on a
 * collision. ParticleSystem hooks one tick into the frame loop and passes it on to the emitters it
 * created; it holds them weakly, so an emitter is no longer stepped once its owners let go. Random
 * values come from the emitter's single generator, so the order of the draws in a burst is part of
 * what a seed yields.
 */
#include "engine/Particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Particles {
namespace {

bool Contains(const Rect& r, const Vector2& p) {
    return p.X >= r.X && p.X <= r.X + r.Width && p.Y >= r.Y && p.Y <= r.Y + r.Height;
}

}  // namespace

ParticleEmitter::ParticleEmitter(EmitterSettings settings) : _settings(settings), _random(settings.Seed) {}

void ParticleEmitter::Burst(Vector2 origin, int count) {
    if (count < 0) count = _settings.BurstCount;
    constexpr float DEG = std::numbers::pi_v<float> / 180.0F;
    const auto& s = _settings;
    for (int i = 0; i < count; ++i) {
        Particle p;
        // With direction 90 and spread 360 the angle falls between -90 and 270 degrees. The same
        // angle sets the start offset and the velocity, so a particle starts on the line it flies
        // along.
        const float angle = (s.DirectionDegrees + _random.Range(-s.SpreadDegrees / 2.0F, s.SpreadDegrees / 2.0F)) * DEG;
        const float speed = _random.Range(s.StartSpeed.Min, s.StartSpeed.Max);
        // Without a radius nothing is drawn, so turning a radius on shifts the random values that
        // follow for the same seed.
        const float radius = s.ShapeRadius > 0.0F ? _random.Range(0.0F, s.ShapeRadius) : 0.0F;
        p.Free = {origin.X + std::cos(angle) * radius, origin.Y + std::sin(angle) * radius};
        p.Position = p.Free;
        p.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.Size = _random.Range(s.StartSize.Min, s.StartSize.Max);
        p.Tint = {_random.Range(s.StartColorMin.R, s.StartColorMax.R), _random.Range(s.StartColorMin.G, s.StartColorMax.G),
                  _random.Range(s.StartColorMin.B, s.StartColorMax.B), _random.Range(s.StartColorMin.A, s.StartColorMax.A)};
        p.StartAlpha = p.Tint.A;
        // The floor keeps Age / Lifetime in Update from dividing by zero.
        p.Lifetime = std::max(1e-3F, _random.Range(s.Lifetime.Min, s.Lifetime.Max));
        _particles.push_back(p);
    }
}

void ParticleEmitter::Update(float dt) {
    if (_particles.empty()) return;
    const auto& s = _settings;
    // Drag 0.5 with a step of 0.1 s keeps 0.95 of the speed; the clamp stops a long frame from
    // turning the velocity round.
    const float drag = std::clamp(1.0F - s.Drag * dt, 0.0F, 1.0F);
    _collided.clear();
    for (auto& p : _particles) {
        p.Age += dt;
        p.Velocity.X = (p.Velocity.X + s.Gravity.X * dt) * drag;
        p.Velocity.Y = (p.Velocity.Y + s.Gravity.Y * dt) * drag;
        p.Free.X += p.Velocity.X * dt;
        p.Free.Y += p.Velocity.Y * dt;
        p.Position = p.Free;
        if (s.Target && p.Age > s.TargetDelay) {
            // With a lifetime of 1 s, a delay of 0.2 s and an age of 0.6 s, the ease gets 0.4 /
            // 0.8 = 0.5. The pull is blended from Free and never written back to it, so it does
            // not build up over frames.
            const float span = std::max(1e-6F, p.Lifetime - s.TargetDelay);
            const float k = Tween::Evaluate(s.TargetEase, std::min(1.0F, (p.Age - s.TargetDelay) / span));
            p.Position = {p.Free.X + (s.Target->X - p.Free.X) * k, p.Free.Y + (s.Target->Y - p.Free.Y) * k};
        }
        if (s.FadeOut) p.Tint.A = std::max(0.0F, p.StartAlpha * (1.0F - std::min(1.0F, p.Age / p.Lifetime)));
        if (s.CollisionRect && !p.Collided && Contains(*s.CollisionRect, p.Position)) {
            p.Collided = true;
            _collided.push_back(p);
        }
    }
    const bool hadParticles = !_particles.empty();
    std::erase_if(_particles, [&](const Particle& p) {
        return p.Age >= p.Lifetime || (p.Collided && s.DieOnCollision);
    });
    // Raised last, from copies: handlers may burst, clear or drop this emitter's owner.
    const auto collided = std::move(_collided);
    _collided.clear();
    // Settled before the handlers run, so a burst made by a collision handler does not hide that
    // the earlier particles ended.
    const bool finished = hadParticles && _particles.empty();
    for (const auto& p : collided) OnCollision.Raise(p);
    if (finished) OnFinished.Raise();
}

ParticleSystem::ParticleSystem(Loop::FrameLoop& loop) : _loop(loop) {
    _tick = _loop.AddTick([this](float dt) { Update(dt, _loop.UnscaledDeltaTime()); });
}

ParticleSystem::~ParticleSystem() { _loop.RemoveTick(_tick); }

std::shared_ptr<ParticleEmitter> ParticleSystem::Create(EmitterSettings settings) {
    auto e = std::make_shared<ParticleEmitter>(settings);
    _emitters.push_back(e);
    return e;
}

void ParticleSystem::Update(float deltaTime, float unscaledDeltaTime) {
    // Handlers may create emitters while this loop runs: they are appended, first stepped next
    // frame, and indexing survives the vector's growth.
    const std::size_t count = _emitters.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The locked pointer keeps the emitter alive through its own handlers, even when one of
        // them drops the last owner.
        auto e = _emitters[i].lock();
        if (!e) continue;
        e->Update(e->Settings().TimeBase == Loop::TimeBase::Scaled ? deltaTime : unscaledDeltaTime);
    }
    std::erase_if(_emitters, [](const auto& w) { return w.expired(); });
}

}  // namespace Engine::Particles
