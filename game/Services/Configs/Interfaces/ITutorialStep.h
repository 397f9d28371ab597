#pragma once

#include <string>

#include "game/Services/Configs/Interfaces/ITutorialHand.h"
#include "game/Services/Configs/Interfaces/ITutorialMentor.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// One tutorial step (item interface).
class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;

    virtual int StepId() const = 0;
    virtual std::string StepName() const = 0;
    virtual bool IsActive() const = 0;  // whether the step is played
    virtual const ITutorialMentor& Mentor() const = 0;
    virtual const ITutorialHand& Hand() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
