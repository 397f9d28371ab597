#pragma once

#include <functional>

#include "engine/DI/SignalBus.h"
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

// Sends the request; with nobody to answer it (no tutorial in the scene, or no bus) its
// callbacks run at once, as the tutorial runs them when it has no step to finish.
inline void FireTutorialStepFinish(Engine::DI::SignalBus* bus, const TutorialStepFinishSignal& request) {
    if (bus != nullptr) bus->Fire(request);
    if (bus == nullptr || bus->SubscriberCount<TutorialStepFinishSignal>() == 0) request.RunOnFinishedEvent();
}

}  // namespace QuorvexGames::Ramfold::Signals
