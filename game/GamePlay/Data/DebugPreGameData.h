#pragma once

#include "game/GamePlay/Data/DebugBattleFields.h"
#include "game/GamePlay/Data/DebugFormations.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// The built-in layouts the sheep placement falls back on.
class DebugPreGameData {
public:
    const DebugBattleFields& BattleFields() const { return _battleFields; }
    const DebugFormations& Formations() const { return _formations; }

private:
    DebugBattleFields _battleFields;
    DebugFormations _formations;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
