#pragma once

#include <optional>

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

// What the match HUD's animators should play next. One-shot flags and the
// optional callouts are consumed by the view's render; setting one (or the
// seconds left, or the top tile's height) redraws, clearing one does not.
class MatchAnimatorModel : public BaseUIModel {
public:
    bool IsPlayerTurn = false;
    // The view draws a const model and clears what it consumed, so the
    // one-shot fields are mutable.
    mutable bool MoveTransition = false;
    mutable bool SheepCountUpdatedPlayer = false;
    mutable bool SheepCountUpdatedOpponent = false;
    mutable bool ExtraMove = false;
    int TimeLeft = 0;
    int TimeMax = 0;
    mutable bool Reset = false;
    mutable bool ResetSliderAnimation = false;
    mutable std::optional<bool> ShowStartGameCallout;
    mutable std::optional<bool> PrepareGameCallout;
    mutable std::optional<bool> EndGameCallout;
    mutable std::optional<bool> EndGameCalloutField;
    // World y of the first field's highest tile; 0 until it was measured.
    float TopTilePositionY = 0.0F;
    // Until then the turn texts keep their place in the template.
    bool IsTopTilePositionMeasured = false;

    void SetIsPlayerTurn(bool value) { IsPlayerTurn = value; }
    void SetMoveTransition(bool value) { Flag(MoveTransition, value); }
    void SetSheepCountUpdatedPlayer(bool value) { Flag(SheepCountUpdatedPlayer, value); }
    void SetSheepCountUpdatedOpponent(bool value) { Flag(SheepCountUpdatedOpponent, value); }
    void SetExtraMove(bool value) { Flag(ExtraMove, value); }
    void SetTimeLeft(int value) {
        TimeLeft = value;
        ModelUpdated();
    }
    void SetTimeMax(int value) { TimeMax = value; }
    void SetReset(bool value) { Flag(Reset, value); }
    void SetResetSliderAnimation(bool value) { Flag(ResetSliderAnimation, value); }
    void SetShowStartGameCallout(std::optional<bool> value) { Optional(ShowStartGameCallout, value); }
    void SetPrepareGameCallout(std::optional<bool> value) { Optional(PrepareGameCallout, value); }
    void SetEndGameCallout(std::optional<bool> value) { Optional(EndGameCallout, value); }
    void SetEndGameCalloutField(std::optional<bool> value) { Optional(EndGameCalloutField, value); }
    void SetTopTilePositionY(float value) {
        TopTilePositionY = value;
        IsTopTilePositionMeasured = true;
        ModelUpdated();
    }

private:
    void Flag(bool& field, bool value) {
        field = value;
        if (value) ModelUpdated();
    }
    void Optional(std::optional<bool>& field, std::optional<bool> value) {
        field = value;
        if (value.has_value()) ModelUpdated();
    }
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
