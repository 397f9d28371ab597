/*
 * Defines the enter and exit steps that MatchStateMachine runs on each state change.
 */
#pragma once

namespace QuorvexGames::Ramfold::GamePlay::MatchStates {

class IMatchState {
public:
    virtual ~IMatchState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::MatchStates
