/*
 * Collision and trigger notices feed one running total, and the event is raised for each whole
 * number that total reaches.
 */
#include "game/CoreUtilities/ParticleCollisionDetector.h"

namespace QuorvexGames::Ramfold::CoreUtilities {

void ParticleCollisionDetector::OnParticleCollision(const Engine::Particles::Particle& /*particle*/) { Notice(); }

void ParticleCollisionDetector::OnParticleTrigger() { Notice(); }

void ParticleCollisionDetector::Notice() {
    const float next = _accumulator + _throttle;
    // With a throttle of 0.4 the third notice reaches 1.2, raises once and leaves about 0.2.
    const int count = static_cast<int>(next) - static_cast<int>(_accumulator);
    _accumulator = next;
    for (int i = 0; i < count; ++i) {
        _onParticleCollision.Raise();
        _accumulator -= 1.0F;
    }
}

}  // namespace QuorvexGames::Ramfold::CoreUtilities
