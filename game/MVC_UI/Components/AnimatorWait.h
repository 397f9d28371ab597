#pragma once

#include <string>

#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "engine/UI/AnimatorComponent.h"

namespace QuorvexGames::Ramfold::MVC::Components {

// Waits, frame by frame, until the state playing on a layer has played
// through once (normalised time 1) or the animator is gone. One object serves
// a view's successive waits.
class AnimatorWait {
public:
    static constexpr const char* _baseLayerName = "Base Layer";

    AnimatorWait() = default;

    // A layer the animator lacks (logged) or a missing animator ends the wait at once.
    Engine::Tasks::Task<void> CheckAnimationCompletion(Engine::UI::AnimatorComponent* animator,
                                                       const std::string& layerName);
    void Dispose();

private:
    int _layerIndex = -1;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace QuorvexGames::Ramfold::MVC::Components
