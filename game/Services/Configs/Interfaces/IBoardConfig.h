#pragma once

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// One field of a match.
class IBoardConfig : public IConfig {
public:
    virtual int SheepAmount() const = 0;  // sheep hidden on one field; also what a match costs from the flock
    virtual int FormationsAmount() const = 0;
    virtual int MaxSheepPerFormation() const = 0;
    virtual int MaxSingleSheep() const = 0;  // one-sheep formations a field may have
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
