#pragma once

#include "game/Services/Configs/IConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Match timing.
class IGameConfig : public IConfig {
public:
    virtual int MoveTimeLeft() const = 0;  // seconds per move
    virtual int TechnicalMovesLoseLimit() const = 0;  // timed-out moves at which a side loses
    virtual int LevelWhenChangeBotComplexity() const = 0;  // level from which the bot follows the win rate
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
