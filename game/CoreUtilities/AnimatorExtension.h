#pragma once

#include <string>

#include "engine/Animation/Animator.h"
#include "engine/UI/AnimatorComponent.h"

namespace QuorvexGames::Ramfold::CoreUtilities {

// Clip lengths of an animator in seconds, so code can wait as long as an
// animation plays. A missing animator (null, or one without a controller)
// has no clips.
class AnimatorExtension {
public:
    static constexpr const char* _baseLayerName = "Base Layer";

    // The first clip whose name equals name exactly; 0 when there is none.
    static float GetAnimationLength(const Engine::Animation::Animator* animator, const std::string& name);
    // The longest clip; 1 when that is 0 (no clips, or all of length 0).
    static float GetAnimationsMaxLength(const Engine::Animation::Animator* animator);
    // The full length of the state playing on "Base Layer" (not what is left of it).
    static float GetAnimationTimeLeft(const Engine::Animation::Animator* animator);

    static float GetAnimationLength(const Engine::UI::AnimatorComponent* animator, const std::string& name) {
        return GetAnimationLength(Of(animator), name);
    }
    static float GetAnimationsMaxLength(const Engine::UI::AnimatorComponent* animator) {
        return GetAnimationsMaxLength(Of(animator));
    }
    static float GetAnimationTimeLeft(const Engine::UI::AnimatorComponent* animator) {
        return GetAnimationTimeLeft(Of(animator));
    }

private:
    static const Engine::Animation::Animator* Of(const Engine::UI::AnimatorComponent* c) {
        return c != nullptr ? c->Animator() : nullptr;
    }
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities
