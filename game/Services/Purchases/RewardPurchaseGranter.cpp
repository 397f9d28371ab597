#include "game/Services/Purchases/RewardPurchaseGranter.h"

#include <exception>
#include <string>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Purchases {

RewardPurchaseGranter::RewardPurchaseGranter(std::shared_ptr<Rewards::IRewardService> rewardService)
    : _rewardService(std::move(rewardService)) {}

bool RewardPurchaseGranter::Grant(const Configs::IShopItem& item, const Engine::Sdk::Store::Product& product) {
    try {
        const auto rewards = _rewardService->GetRewardsByIRewardConfig(item.Rewards());
        _rewardService->AddReward(rewards, "IAPService", User::BalanceChangeReason::PaidWithMoney);
        _rewardService->PerformRewardsWithoutAnimation();
        return true;
    } catch (const std::exception& e) {
        DebugManager::WriteError("[IAPService] the rewards of " + product.Definition.Id +
                                 " could not be granted: " + e.what());
        return false;
    }
}

}  // namespace QuorvexGames::Ramfold::Services::Purchases
