#pragma once

#include "game/Services/Configs/Interfaces/IEndGameScreenConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The five game-over button colours, orange until a source fills them; shared
// by the live and the local configuration of the game-over screen.
class EndGameColors : public IEndGameScreenConfig {
public:
    ButtonColor CollectColor() const override { return _collectColor; }
    ButtonColor OkColor() const override { return _okColor; }
    ButtonColor LoseAdSheepColor() const override { return _loseAdSheepColor; }
    ButtonColor WinAdCoinColor() const override { return _winAdCoinColor; }
    ButtonColor WinAdSheepColor() const override { return _winAdSheepColor; }

protected:
    ButtonColor _collectColor = ButtonColor::orange;
    ButtonColor _okColor = ButtonColor::orange;
    ButtonColor _loseAdSheepColor = ButtonColor::orange;
    ButtonColor _winAdCoinColor = ButtonColor::orange;
    ButtonColor _winAdSheepColor = ButtonColor::orange;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
