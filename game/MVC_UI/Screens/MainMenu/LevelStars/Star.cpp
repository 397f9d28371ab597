/*
 * Starts a one-star grant through the level service in a Dev build and refuses in any other; true
 * means the grant was started, not finished.
 */
#include "game/MVC_UI/Screens/MainMenu/LevelStars/Star.h"

#include "game/Environment/Environment.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars {

bool Star::OnStarReached() {
    if constexpr (Environment::Environment::BUILD_ENVIRONMENT != Environment::EnvironmentType::Dev) {
        return false;
    } else {
        if (!_levelService) return false;
        Engine::Tasks::Forget(_levelService->GainStars(1));
        return true;
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars
