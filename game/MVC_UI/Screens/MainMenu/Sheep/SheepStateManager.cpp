/*
 * Keeps one active state per sheep and passes ticks to it. A change exits the old handler, then
 * enters the new one, with the enum value serving as the index into the state list. Construct has
 * to fill that list before the first change, or the change is refused with an error line.
 */
#include "game/MVC_UI/Screens/MainMenu/Sheep/SheepStateManager.h"

#include <string>

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep {

void SheepStateManager::Construct(std::shared_ptr<ISheepState> idle, std::shared_ptr<ISheepState> walkLeft,
                                  std::shared_ptr<ISheepState> walkRight, std::shared_ptr<ISheepState> sleep,
                                  std::shared_ptr<ISheepState> chew, std::shared_ptr<ISheepState> sit,
                                  std::shared_ptr<ISheepState> none, std::shared_ptr<ISheepState> born) {
    _states = {std::move(idle), std::move(walkLeft), std::move(walkRight), std::move(sleep),
               std::move(chew), std::move(sit),      std::move(none),      std::move(born)};
}

void SheepStateManager::ChangeState(SheepAnimationState state, bool useTransition) {
    // The machine starts at None with no handler, so a first request for None does nothing and
    // ticks stay idle until another state is asked for.
    if (state == _currentAnimationState) return;
    const int index = static_cast<int>(state);
    if (index < 0 || index >= static_cast<int>(_states.size()) || !_states[static_cast<std::size_t>(index)]) {
        DebugManager::WriteError("[SheepStateManager] : no state " + std::to_string(index) + "; the sheep stays as it is.");
        return;
    }
    // Recorded before the exit and enter calls, so a state that changes state from its EnterState
    // is compared with the new value, not the old one.
    _currentAnimationState = state;
    if (_currentStateHandler != nullptr) _currentStateHandler->ExitState();
    _currentStateHandler = _states[static_cast<std::size_t>(index)].get();
    // Must stay the last step: a nested change may already have replaced the handler by the time
    // this returns, and anything written after it would overwrite the inner result.
    _currentStateHandler->EnterState(useTransition);
}

void SheepStateManager::Tick(float deltaTime) {
    if (_currentStateHandler != nullptr) _currentStateHandler->Update(deltaTime);
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep
