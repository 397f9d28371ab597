/*
 * Turns the progress of one animator layer into a task that can be awaited. The layer name is
 * looked up once at the start, and a condition then checks the animator until the layer's
 * normalised time reaches 1.
 */
#include "game/MVC_UI/Components/AnimatorWait.h"

#include "engine/Tasks/Waits.h"

namespace QuorvexGames::Ramfold::MVC::Components {

Engine::Tasks::Task<void> AnimatorWait::CheckAnimationCompletion(Engine::UI::AnimatorComponent* animator,
                                                                 const std::string& layerName) {
    _layerIndex = animator != nullptr && animator->Animator() != nullptr
                      ? animator->Animator()->GetLayerIndex(layerName)
                      : -1;
    // A new source for this wait; an earlier wait keeps its own and runs on.
    _cancellationTokenSource = Engine::Tasks::CancellationTokenSource();
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> ref(animator);
    // Copied so that the condition keeps its own index: a later call overwrites _layerIndex while
    // this wait may still be running.
    const int layer = _layerIndex;
    return Engine::Tasks::WaitUntil(
        [ref, layer] {
            const auto* a = ref.Get();
            // An animator lost midway counts as finished, so the caller is not left waiting. These
            // tests must stay ahead of the NormalizedTime call, which needs a live animator and a
            // layer of 0 or more.
            if (a == nullptr || a->IsDestroyed() || a->Animator() == nullptr || layer < 0) return true;
            return a->Animator()->NormalizedTime(layer) >= 1.0F;
        },
        _cancellationTokenSource.Token());
}

void AnimatorWait::Dispose() { _cancellationTokenSource = Engine::Tasks::CancellationTokenSource(); }

}  // namespace QuorvexGames::Ramfold::MVC::Components
