#pragma once

#include <memory>
#include <string>

#include "engine/Particles/ParticleEmitter.h"
#include "engine/UI/Graphic.h"

namespace Engine::UI {

// Components on a particle system's node that hear of its collisions.
class IParticleCollisionHandler {
public:
    virtual ~IParticleCollisionHandler() = default;
    virtual void OnParticleCollision(const Particles::Particle& particle) = 0;
};

// Owns an emitter and draws its particles where the node is drawn, in the
// node's local space (a burst at the origin starts at the node's pivot), as
// squares of the particle's size with the sprite (a plain fill without one).
// Ticked by the particle system when it has one, else by its own tick.
// Collisions are passed to the IParticleCollisionHandler components of the node.
class ParticleSystemComponent : public Graphic {
public:
    ParticleSystemComponent(Particles::EmitterSettings settings, std::shared_ptr<Particles::ParticleSystem> system);

    std::string SpriteKey;
    bool PlayOnEnable = false;

    // count < 0: the settings' burst count.
    void Burst(int count = -1) { Burst({0.0F, 0.0F}, count); }
    void Burst(Particles::Vector2 origin, int count = -1);
    Particles::ParticleEmitter& Emitter() { return *_emitter; }

    void Draw(const GraphicDrawContext& ctx) override;
    bool Raycast(Vec2) const override { return false; }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void Tick(float deltaTime) override;
    void OnDestroy() override;

private:
    void Collided(const Particles::Particle& particle);

    bool _ownTick;
    std::shared_ptr<Particles::ParticleEmitter> _emitter;
    Reactive::Event<const Particles::Particle&>::Subscription _collisions;
    mutable std::string _cachedKey;
    mutable std::shared_ptr<const Render::Sprite> _sprite;
};

}  // namespace Engine::UI
