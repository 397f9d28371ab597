/*
 * Describes a level's unlock kind together with its list of rewards.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/IReward.h"
#include "game/Services/Configs/Interfaces/UnlockContentType.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// What reaching a level grants.
class ILevelUpRewardsConfig : public IConfig {
public:
    // The return type needs its Configs:: qualifier because the method's own name hides the enum
    // inside this class.
    virtual Configs::UnlockContentType UnlockContentType() const = 0;
    virtual const std::vector<std::shared_ptr<const IReward>>& Rewards() const = 0;  // zero to two
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
