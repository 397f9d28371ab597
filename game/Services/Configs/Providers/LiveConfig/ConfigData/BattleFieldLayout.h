#pragma once

#include <string>

#include "game/GamePlay/Data/Grid2D.h"
#include "game/Services/Configs/Interfaces/IBattleFieldLayoutConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The field shape of a level from its column records, trimmed to the cells
// above 0, longer side first. Levels past the table use the last level's.
class BattleFieldLayout : public IBattleFieldLayoutConfig, public Providers::LiveConfig::ILiveConfig {
public:
    // Without records for the level: a plain meadow.
    static constexpr int SAFE_LONG_SIDE = 6;
    static constexpr int SAFE_SHORT_SIDE = 5;
    // Columns of one level's field; the shipped levels use at most 11. A wider
    // field would not fit the screens, so the level gets the meadow instead.
    static constexpr int MAX_COLUMNS = 12;

    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    const GamePlay::Data::Grid2D<int>& Layout() const override { return _layout; }

private:
    GamePlay::Data::Grid2D<int> _layout{SAFE_LONG_SIDE, SAFE_SHORT_SIDE, 1};
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
