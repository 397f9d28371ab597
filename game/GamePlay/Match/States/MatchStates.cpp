/*
 * Carries out the enter and exit work of the match states through calls on the match service.
 * Three of these states hold the MatchState pause reason from Enter to Exit, which blocks field
 * input while they are current; the switch state just stops the shown countdown.
 */
#include "game/GamePlay/Match/States/MatchStates.h"

#include "game/GamePlay/MatchService.h"

namespace QuorvexGames::Ramfold::GamePlay::MatchStates {

using Data::MatchPauseReason;

void PreMatchState::Enter() {
    _matchService->SetPaused(MatchPauseReason::MatchState, true);
    _matchService->ResetFieldState();
    _matchService->CreateFieldsState();
}

void PreMatchState::Exit() { _matchService->SetPaused(MatchPauseReason::MatchState, false); }

void GameMatchState::Enter() {
    _matchService->SetPaused(MatchPauseReason::MatchState, true);
    _matchService->MoveIndex().SetValue(0);
    const auto& fields = _matchService->FieldDatas();
    if (!fields.empty() && fields.front()) {
        const auto userId = fields.front()->UserId;
        // Both field views are drawn: first the user's, then the opponent's.
        _matchService->SetField(userId);
        // The draw event names no field, so it must be raised before SetNextField changes which
        // field is active.
        _matchService->UpdateField();
        _matchService->SetNextField(userId);
        _matchService->UpdateField();
    }
    _matchService->CreateProperties();
}

void GameMatchState::Exit() {
    // Leaves the starting player's target, the other side's field, active for the first move.
    if (!_matchService->ActivePlayerId().empty()) _matchService->SetNextField(_matchService->ActivePlayerId());
    _matchService->SetPaused(MatchPauseReason::MatchState, false);
}

void SwitchMoveState::Enter() { _matchService->StopTimer(); }

void ShowCalloutState::Enter() { _matchService->SetPaused(MatchPauseReason::MatchState, true); }

void ShowCalloutState::Exit() { _matchService->SetPaused(MatchPauseReason::MatchState, false); }

}  // namespace QuorvexGames::Ramfold::GamePlay::MatchStates
