#pragma once

#include "game/GamePlay/Data/FieldData.h"
#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// The field the match service asks to draw; every set redraws, the same field included.
class MatchModel : public BaseUIModel {
public:
    const GamePlay::Data::FieldDataPtr& ActiveField() const { return _activeField; }
    void SetActiveField(GamePlay::Data::FieldDataPtr field) {
        _activeField = std::move(field);
        ModelUpdated();
    }

private:
    GamePlay::Data::FieldDataPtr _activeField;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
