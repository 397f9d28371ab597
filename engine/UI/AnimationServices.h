#pragma once

#include <memory>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Particles/ParticleEmitter.h"
#include "engine/Tween/TweenManager.h"

namespace Engine::UI {

// What the motion components of a template need: the app (or a test) makes
// these once and hands them to the registry. Any of them may be missing; a
// component that needs a missing one says so in the log and stays still.
struct AnimationServices {
    std::shared_ptr<Tween::TweenManager> Tweens;
    std::shared_ptr<Animation::AnimatorSystem> Animators;
    std::shared_ptr<Animation::AnimationLibrary> Library;
    std::shared_ptr<Particles::ParticleSystem> Particles;
};

}  // namespace Engine::UI
