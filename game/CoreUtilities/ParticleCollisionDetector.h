#pragma once

#include "engine/Reactive/Event.h"
#include "engine/UI/ParticleSystemComponent.h"

namespace QuorvexGames::Ramfold::CoreUtilities {

// Sits beside a particle system and turns its collisions into an event,
// `_throttle` events per collision; the fraction left over carries on to the next.
class ParticleCollisionDetector : public Engine::Scene::Component, public Engine::UI::IParticleCollisionHandler {
public:
    class ParticleCollision : public Engine::Reactive::Event<> {};

    float _throttle = 1.0F;

    ParticleCollision& OnParticleCollisionEvent() { return _onParticleCollision; }
    void OnParticleCollision(const Engine::Particles::Particle& particle) override;
    // The same rule for trigger notices.
    void OnParticleTrigger();
    // For templates that count hits; nothing reads the counter.
    void Count() { ++_counter; }
    int Counter() const { return _counter; }

private:
    void Notice();

    ParticleCollision _onParticleCollision;
    int _counter = 0;
    float _accumulator = 0.0F;
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities
