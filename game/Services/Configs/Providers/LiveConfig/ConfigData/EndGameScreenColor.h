#pragma once

#include <string>

#include "game/Services/Configs/EndGameColors.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Game-over button colours of the level's record; a text that is not a
// colour name leaves orange.
class EndGameScreenColor : public EndGameColors, public Providers::LiveConfig::ILiveConfig {
public:
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

private:
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
