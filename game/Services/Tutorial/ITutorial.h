#pragma once

namespace QuorvexGames::Ramfold::Services::Tutorial {

// The tutorial progress as the rest of the game asks about it.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    // Turned on by the configuration, still meant for this player, and some step active.
    virtual bool IsTutorialAvailable() const = 0;
    // The saved step id is past the last step of the first tutorial match.
    virtual bool IsGameplayTutorialFirstPartFinished() const = 0;
    // The current step id is past the highest step id, active or not.
    virtual bool IsTutorialFinished() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Tutorial
