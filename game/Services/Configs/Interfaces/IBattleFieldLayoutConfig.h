#pragma once

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/ForwardTypes.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The field shape of a level.
class IBattleFieldLayoutConfig : public IConfig {
public:
    virtual const GamePlay::Data::Grid2D<int>& Layout() const = 0;  // -1/0 no tile, 1 playable, 2 water, 3 rock; first extent is the longer side
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
