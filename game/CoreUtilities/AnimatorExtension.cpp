/*
 * Looks up clip lengths by scanning an animator's clips, or by asking it for the clip on the base
 * layer, with a fixed answer for a null animator.
 */
#include "game/CoreUtilities/AnimatorExtension.h"

#include <algorithm>

namespace QuorvexGames::Ramfold::CoreUtilities {

float AnimatorExtension::GetAnimationLength(const Engine::Animation::Animator* animator, const std::string& name) {
    if (animator == nullptr) return 0.0F;
    for (const auto& clip : animator->Clips()) {
        if (clip.Name == name) return clip.Length;
    }
    return 0.0F;
}

float AnimatorExtension::GetAnimationsMaxLength(const Engine::Animation::Animator* animator) {
    // Starting at 0 lets a null animator and an empty clip list share the fallback below; lengths
    // 0.4 and 1.2 give 1.2.
    float longest = 0.0F;
    if (animator != nullptr) {
        for (const auto& clip : animator->Clips()) longest = std::max(longest, clip.Length);
    }
    return longest == 0.0F ? 1.0F : longest;
}

float AnimatorExtension::GetAnimationTimeLeft(const Engine::Animation::Animator* animator) {
    if (animator == nullptr) return 0.0F;
    return animator->CurrentClipLength(animator->GetLayerIndex(_baseLayerName));
}

}  // namespace QuorvexGames::Ramfold::CoreUtilities
