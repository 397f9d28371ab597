#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Services/Configs/Interfaces/ILevelUpRewardsConfig.h"
#include "game/Services/Configs/Interfaces/IReward.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/RewardValue.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// What reaching the level grants, from the level's record. Reward and gift
// names are read ignoring letter case; one that names nothing fails.
class LevelUpRewards : public ILevelUpRewardsConfig, public Providers::LiveConfig::ILiveConfig {
public:
    using Reward = RewardValue;

    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    Configs::UnlockContentType UnlockContentType() const override { return _unlockContentType; }
    const std::vector<std::shared_ptr<const IReward>>& Rewards() const override { return _rewards; }

private:
    // Without a record: nothing to grant.
    Configs::UnlockContentType _unlockContentType = Configs::UnlockContentType::Other;
    std::vector<std::shared_ptr<const IReward>> _rewards;
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
