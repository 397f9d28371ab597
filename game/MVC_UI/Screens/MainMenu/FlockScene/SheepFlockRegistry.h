#pragma once

#include <memory>
#include <vector>

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

class SheepFacade;

// The live sheep of the main menu, oldest first.
class SheepFlockRegistry {
public:
    const std::vector<std::shared_ptr<SheepFacade>>& FlockSheeps() const { return _sheeps; }
    void AddSheep(std::shared_ptr<SheepFacade> sheep);
    void RemoveSheep(const SheepFacade& sheep);

private:
    std::vector<std::shared_ptr<SheepFacade>> _sheeps;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene
