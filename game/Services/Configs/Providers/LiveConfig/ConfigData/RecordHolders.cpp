#include "game/Services/Configs/Providers/LiveConfig/ConfigData/RecordHolders.h"

#include <algorithm>

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"

namespace QuorvexGames::Ramfold::Services::Configs {

namespace {

using Providers::LiveConfig::LiveConfigText;

// The record for the level; a required one that is missing is noted.
template <class TRecord>
std::shared_ptr<const TRecord> Pick(const LiveOps::ILiveOpsService& service, int level, bool required,
                                    std::string& missingData) {
    auto record = service.GetConfiguration<TRecord>(level);
    if (!record && required) missingData = LiveConfigText::NoRecordFor(TRecord::KEY, level);
    return record;
}

// The level the live-ops client picks for a level below 1 is the player's;
// safe values that carry a level show at least 1.
int ShownLevel(int level) { return std::max(level, 1); }

}  // namespace

// The player's current level: the back end picks it for level 0.
void NewPlayer::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    _source = Pick<Providers::LiveConfig::LiveConfigNewUser>(service, 0, false, _missingData);
}

void Board::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    _source = Pick<Providers::LiveConfig::LiveConfigBoard>(service, 0, true, _missingData);
}

void GameConfig::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    _source = Pick<Providers::LiveConfig::GameConfigConfigs>(service, 0, true, _missingData);
}

void LevelProgression::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    _level = ShownLevel(level);
    _source = Pick<Providers::LiveConfig::LiveConfigBarProgression>(service, level, true, _missingData);
}

void Sheep::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    _source = Pick<Providers::LiveConfig::LiveConfigSheep>(service, level, true, _missingData);
}

void WinRewards::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    _level = ShownLevel(level);
    _source = Pick<Providers::LiveConfig::LiveConfigWinRewards>(service, level, true, _missingData);
}

void WinStarsPercentage::AcquireData(const LiveOps::ILiveOpsService& service, int level) {
    _source = Pick<Providers::LiveConfig::LiveConfigWinStars>(service, level, false, _missingData);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
