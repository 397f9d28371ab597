#pragma once

#include <functional>

#include "game/Signals/CallbackList.h"

namespace QuorvexGames::Ramfold::Signals {

// Asks the tutorial to finish its current step.
class TutorialStepFinishSignal {
public:
    TutorialStepFinishSignal(std::function<void()> onFinished, bool isNeedToIncreaseStepId)
        : IsNeedToIncreaseStepId(isNeedToIncreaseStepId) {
        OnFinished.Add(std::move(onFinished));
    }

    // Runs every finished callback; none set is fine. Copies share the callbacks.
    void RunOnFinishedEvent() const { OnFinished.Run(); }

    CallbackList<> OnFinished;
    const bool IsNeedToIncreaseStepId;
};

}  // namespace QuorvexGames::Ramfold::Signals
