#pragma once

#include "engine/Reactive/Event.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

class ITutorialData {
public:
    virtual ~ITutorialData() = default;
    // Raised on every StepId set, also of the value it holds.
    virtual Engine::Reactive::Event<>& TutorialStepIdChanged() = 0;
    virtual bool GameplayFirstPartActive() const = 0;
    virtual int StepId() const = 0;
    virtual void SetStepId(int value) = 0;
    virtual int TutorialGameplayFirstPartMaxStepId() const = 0;
    virtual void SetTutorialGameplayFirstPartMaxStepId(int value) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
