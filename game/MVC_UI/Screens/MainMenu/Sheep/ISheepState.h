/*
 * What a sheep's state machine drives: enter a state, update it each tick, exit before the next
 * enters.
 */
#pragma once

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep {

class ISheepState {
public:
    virtual ~ISheepState() = default;
    virtual void EnterState(bool useTransition) = 0;
    virtual void ExitState() = 0;
    virtual void Update(float deltaTime) = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep
