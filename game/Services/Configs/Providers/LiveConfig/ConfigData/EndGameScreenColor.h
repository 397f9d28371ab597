#pragma once

#include <string>

#include "game/Services/Configs/Interfaces/IEndGameScreenConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Game-over button colours of the level's record; a text that is not a
// colour name leaves orange.
class EndGameScreenColor : public IEndGameScreenConfig, public Providers::LiveConfig::ILiveConfig {
public:
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    ButtonColor CollectColor() const override { return _collectColor; }
    ButtonColor OkColor() const override { return _okColor; }
    ButtonColor LoseAdSheepColor() const override { return _loseAdSheepColor; }
    ButtonColor WinAdCoinColor() const override { return _winAdCoinColor; }
    ButtonColor WinAdSheepColor() const override { return _winAdSheepColor; }

private:
    ButtonColor _collectColor = ButtonColor::orange;
    ButtonColor _okColor = ButtonColor::orange;
    ButtonColor _loseAdSheepColor = ButtonColor::orange;
    ButtonColor _winAdCoinColor = ButtonColor::orange;
    ButtonColor _winAdSheepColor = ButtonColor::orange;
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
