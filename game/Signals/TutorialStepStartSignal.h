#pragma once

#include <array>
#include <functional>

#include "game/CoreUtilities/EnumUtils.h"
#include "game/Signals/CallbackList.h"

namespace QuorvexGames::Ramfold::Signals {

// Asks the tutorial to start its current step if it belongs to the screen.
class TutorialStepStartSignal {
public:
    enum class TutorialScreenSignal { Gameplay = 0, MainMenu = 1, PreGame = 2 };

    TutorialStepStartSignal(TutorialScreenSignal screenSignal, std::function<void()> onFinished,
                            std::function<void(int)> onStepStarted)
        : ScreenSignal(screenSignal) {
        OnFinished.Add(std::move(onFinished));
        OnStepStarted.Add(std::move(onStepStarted));
    }

    // Run every callback added; none set is fine. Copies share the callbacks.
    void RunOnFinishedEvent() const { OnFinished.Run(); }
    void RunOnStepStartedEvent(int stepId) const { OnStepStarted.Run(stepId); }

    CallbackList<int> OnStepStarted;
    CallbackList<> OnFinished;
    const TutorialScreenSignal ScreenSignal;
};

}  // namespace QuorvexGames::Ramfold::Signals

template <>
struct QuorvexGames::Ramfold::CoreUtilities::EnumNames<
    QuorvexGames::Ramfold::Signals::TutorialStepStartSignal::TutorialScreenSignal> {
    using Screen = Signals::TutorialStepStartSignal::TutorialScreenSignal;
    static constexpr std::array Values{
        EnumName{"Gameplay", Screen::Gameplay},
        EnumName{"MainMenu", Screen::MainMenu},
        EnumName{"PreGame", Screen::PreGame},
    };
};
