/*
 * Runs the match as a set of state objects, all built once in the constructor and reused on every
 * later visit. SetState looks up the target, updates the game-started flag, exits the old state,
 * publishes the new value and then enters the new state. Dispose touches only the end state, whose
 * delayed popup can outlast the state itself.
 */
#include "game/GamePlay/Match/States/MatchStateMachine.h"

#include <string>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/Match/States/MatchStates.h"
#include "game/GamePlay/MatchService.h"

namespace QuorvexGames::Ramfold::GamePlay::MatchStates {

using Data::MatchState;

MatchStateMachine::MatchStateMachine(std::shared_ptr<MatchService> matchService,
                                     std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
                                     std::shared_ptr<Services::UILoader::IUILoader> uiLoader)
    : _matchService(std::move(matchService)),
      _gameplayTimeService(std::move(gameplayTimeService)),
      _uiLoader(std::move(uiLoader)) {
    _endMatchState = std::make_shared<EndMatchState>(_uiLoader, _matchService, _gameplayTimeService);
    // None and Pause both get a NoneMatchState, but as separate objects.
    _states[MatchState::None] = std::make_shared<NoneMatchState>();
    _states[MatchState::PreGame] = std::make_shared<PreMatchState>(_matchService);
    _states[MatchState::Match] = std::make_shared<GameMatchState>(_matchService);
    _states[MatchState::Switch] = std::make_shared<SwitchMoveState>(_matchService);
    _states[MatchState::Move] = std::make_shared<MoveStartState>();
    _states[MatchState::ExtraMove] = std::make_shared<ExtraMoveStartState>();
    _states[MatchState::Pause] = std::make_shared<NoneMatchState>();
    // The same object as _endMatchState, so Dispose cancels the wait that Enter started through
    // the map.
    _states[MatchState::Ended] = _endMatchState;
    _states[MatchState::ShowCallout] = std::make_shared<ShowCalloutState>(_matchService);
}

MatchStateMachine::~MatchStateMachine() { Dispose(); }

void MatchStateMachine::SetState(MatchState state) {
    const auto it = _states.find(state);
    // The lookup comes before any change: an unregistered state is logged, and the active state,
    // the flag and the published value all stay as they were.
    if (it == _states.end()) {
        DebugManager::WriteError("[MatchStateMachine] : " + std::to_string(static_cast<int>(state)) + " is missing.");
        return;
    }
    // Other states leave the flag alone, so it holds from Match through moves, switches and pauses
    // until Ended.
    if (state == MatchState::Match) _matchService->SetIsGameStarted(true);
    if (state == MatchState::Ended) _matchService->SetIsGameStarted(false);
    // The old state may be the new one: it still exits and enters again.
    if (_activeState) _activeState->Exit();
    // Published between Exit and Enter, so code run by the new state's Enter already reads the new
    // value. From Move to Ended, GameState is Ended before the timer is stopped.
    _matchService->GameState().SetValue(state);
    it->second->Enter();
    _activeState = it->second;
}

// The active state is not exited here. An explicit call is followed by a second one from the
// destructor.
void MatchStateMachine::Dispose() {
    if (_endMatchState) _endMatchState->Dispose();
}

}  // namespace QuorvexGames::Ramfold::GamePlay::MatchStates
