/*
 * Declares the machine that owns the match's state objects and moves between them. SetState is the
 * way in for every change, and the destructor disposes, so a pending game-over popup does not
 * outlive the machine.
 */
#pragma once

#include <map>
#include <memory>

#include "engine/Reactive/Disposable.h"
#include "game/GamePlay/Data/MatchState.h"
#include "game/GamePlay/Match/States/EndMatchState.h"
#include "game/GamePlay/Match/States/IMatchState.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/Services/UILoader/IUILoader.h"

namespace QuorvexGames::Ramfold::GamePlay {
class MatchService;
}

namespace QuorvexGames::Ramfold::GamePlay::MatchStates {

// No transition table: whatever state is set, the old one exits and the new one enters.
class MatchStateMachine final : public Engine::Reactive::IDisposable {
public:
    MatchStateMachine(std::shared_ptr<MatchService> matchService,
                      std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
                      std::shared_ptr<Services::UILoader::IUILoader> uiLoader);
    ~MatchStateMachine() override;

    void SetState(Data::MatchState state);
    void Dispose() override;

private:
    // Null until the first successful SetState, which therefore exits nothing.
    std::shared_ptr<IMatchState> _activeState;
    std::map<Data::MatchState, std::shared_ptr<IMatchState>> _states;
    // Also stored in the map under Ended; kept here with its own type because IMatchState has no
    // Dispose.
    std::shared_ptr<EndMatchState> _endMatchState;
    std::shared_ptr<MatchService> _matchService;
    std::shared_ptr<TimeManagement::GameplayTimeService> _gameplayTimeService;
    std::shared_ptr<Services::UILoader::IUILoader> _uiLoader;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::MatchStates
