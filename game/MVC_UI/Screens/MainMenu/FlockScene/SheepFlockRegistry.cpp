/*
 * Keeps the spawned sheep in order of arrival: additions go to the back and a removal closes the
 * gap, so the front stays the oldest.
 */
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFlockRegistry.h"

#include <algorithm>

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

void SheepFlockRegistry::AddSheep(std::shared_ptr<SheepFacade> sheep) {
    if (sheep) _sheeps.push_back(std::move(sheep));
}

void SheepFlockRegistry::RemoveSheep(const SheepFacade& sheep) {
    // Matched by address; a sheep not listed is ignored.
    const auto it = std::find_if(_sheeps.begin(), _sheeps.end(), [&](const auto& s) { return s.get() == &sheep; });
    if (it != _sheeps.end()) _sheeps.erase(it);
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene
