#pragma once

#include <memory>

#include "game/Services/Purchases/IPurchaseGranter.h"
#include "game/Services/Rewards/IRewardService.h"

namespace QuorvexGames::Ramfold::Services::Purchases {

// Grants through the reward service, as the shop does after a purchase.
class RewardPurchaseGranter final : public IPurchaseGranter {
public:
    explicit RewardPurchaseGranter(std::shared_ptr<Rewards::IRewardService> rewardService);
    bool Grant(const Configs::IShopItem& item, const Engine::Sdk::Store::Product& product) override;

private:
    std::shared_ptr<Rewards::IRewardService> _rewardService;
};

}  // namespace QuorvexGames::Ramfold::Services::Purchases
