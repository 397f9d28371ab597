#pragma once

#include "engine/DI/DiContainer.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep {

// Fills one sheep's own container: a walking speed per asker, the state machine and
// its eight states, one each. The container must already hold the sheep's SheepView and
// SheepFacade; the flock's ISheepRandom comes from a parent.
class SheepInstaller final : public Engine::DI::IInstaller {
public:
    void InstallBindings(Engine::DI::DiContainer& container) override;
    // Hands the state machine its states (they need the machine, so this comes after the bindings).
    static void ConstructStateManager(Engine::DI::DiContainer& container);

private:
    static void BindSheepAnimatorStates(Engine::DI::DiContainer& container);
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep
