/*
 * Builds reward objects from configuration entries, without granting anything yet. The configured
 * type picks the class, the amount and the user service go into the constructor, and a service
 * that only some classes need is set afterwards. The booster types share one class and differ by
 * an id computed from their place in the enum. The caller receives a shared pointer and applies
 * the reward later.
 */
#include "game/Services/Rewards/RewardFabric.h"

#include <stdexcept>
#include <string>

#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Services/Rewards/RewardTypes/BoosterSlotReward.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/EnergyReward.h"
#include "game/Services/Rewards/RewardTypes/FieldIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/FlockIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards {

using Configs::RewardTypeId;
using namespace RewardTypes;

std::shared_ptr<IReward> RewardFabric::GetRewardInstance(const Configs::IReward& rewardData) const {
    const int amount = rewardData.RewardAmount();
    switch (rewardData.RewardType()) {
        case RewardTypeId::Coins:
            return std::make_shared<CoinsReward>(amount, _dataService);
        case RewardTypeId::BoosterSlot: {
            auto reward = std::make_shared<BoosterSlotReward>(amount, _dataService);
            // The constructor takes no booster service, and a reward applied without one only logs
            // an error, so it is set before the pointer leaves.
            reward->SetBoosterService(_boosterService);
            return reward;
        }
        case RewardTypeId::FlockIncreaseBy:
            return std::make_shared<FlockIncreaseReward>(amount, _dataService);
        case RewardTypeId::FieldIncreaseBy:
            return std::make_shared<FieldIncreaseReward>(amount, _dataService);
        case RewardTypeId::BoosterTrimmerStrike:
        case RewardTypeId::BoosterBladeRunner:
        case RewardTypeId::BoosterMowMentum: {
            auto reward = std::make_shared<BoosterReward>(GetBoosterIdFromRewardType(rewardData.RewardType()), amount,
                                                          _dataService);
            reward->SetBoosterService(_boosterService);
            return reward;
        }
        case RewardTypeId::Sheep:
            return std::make_shared<EnergyReward>(amount, _dataService);
        case RewardTypeId::Stars: {
            auto reward = std::make_shared<StarsReward>(amount, _dataService);
            reward->SetLevelService(_levelService);
            return reward;
        }
    }
    // Each case returns, so only a value with no case gets here. A new reward type needs its own
    // case.
    throw std::out_of_range("RewardType " + std::to_string(static_cast<int>(rewardData.RewardType())) +
                            " has no reward object");
}

int RewardFabric::GetBoosterIdFromRewardType(RewardTypeId rewardTypeId) {
    const int type = static_cast<int>(rewardTypeId);
    // The booster types have to stay contiguous in the enum, as any value between the two bounds
    // passes.
    if (type < static_cast<int>(RewardTypeId::BoosterTrimmerStrike) ||
        type > static_cast<int>(RewardTypeId::BoosterMowMentum)) {
        throw std::out_of_range("rewardTypeId: " + std::to_string(type) + " is not a booster reward type");
    }
    // BoosterTrimmerStrike gives 0, and a type numbered two above it gives 2.
    return type - static_cast<int>(RewardTypeId::BoosterTrimmerStrike);
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards
