#pragma once

#include <memory>

#include "game/GamePlay/Match/States/IMatchState.h"

namespace QuorvexGames::Ramfold::GamePlay {
class MatchService;
}

// The small states of a match; the end state has its own file.
namespace QuorvexGames::Ramfold::GamePlay::MatchStates {

// None and Pause: nothing to do.
class NoneMatchState final : public IMatchState {
public:
    void Enter() override {}
    void Exit() override {}
};

class MoveStartState final : public IMatchState {
public:
    void Enter() override {}
    void Exit() override {}
};

class ExtraMoveStartState final : public IMatchState {
public:
    void Enter() override {}
    void Exit() override {}
};

// The search runs: input blocked, field views rebuilt.
class PreMatchState final : public IMatchState {
public:
    explicit PreMatchState(std::shared_ptr<MatchService> matchService) : _matchService(std::move(matchService)) {}
    void Enter() override;
    void Exit() override;

private:
    std::shared_ptr<MatchService> _matchService;
};

// Both fields are there: draw them and count the sheep.
class GameMatchState final : public IMatchState {
public:
    explicit GameMatchState(std::shared_ptr<MatchService> matchService) : _matchService(std::move(matchService)) {}
    void Enter() override;
    void Exit() override;

private:
    std::shared_ptr<MatchService> _matchService;
};

class SwitchMoveState final : public IMatchState {
public:
    explicit SwitchMoveState(std::shared_ptr<MatchService> matchService) : _matchService(std::move(matchService)) {}
    void Enter() override;
    void Exit() override {}

private:
    std::shared_ptr<MatchService> _matchService;
};

class ShowCalloutState final : public IMatchState {
public:
    explicit ShowCalloutState(std::shared_ptr<MatchService> matchService) : _matchService(std::move(matchService)) {}
    void Enter() override;
    void Exit() override;

private:
    std::shared_ptr<MatchService> _matchService;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::MatchStates
