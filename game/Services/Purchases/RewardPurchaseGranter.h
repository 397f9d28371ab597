#pragma once

#include <memory>

#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/Purchases/IPurchaseGranter.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Purchases {

// Grants through the reward service, as the shop does after a purchase: the item's limits are
// counted down and the purchase is reported to the live-ops back end, once per grant.
class RewardPurchaseGranter final : public IPurchaseGranter {
public:
    explicit RewardPurchaseGranter(std::shared_ptr<Rewards::IRewardService> rewardService,
                                   std::shared_ptr<User::IUserService> userService = nullptr,
                                   std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService = nullptr,
                                   std::shared_ptr<User::IUserDataEventListener> userDataEventListener = nullptr);
    bool Grant(const Configs::IShopItem& item, const Engine::Sdk::Store::Product& product) override;

private:
    void CountDown(const Configs::IShopItem& item, const std::shared_ptr<User::Data::IUserProfile>& profile) const;

    std::shared_ptr<Rewards::IRewardService> _rewardService;
    std::shared_ptr<User::IUserService> _userService;
    std::shared_ptr<LiveOps::ILiveOpsService> _liveOpsService;
    std::shared_ptr<User::IUserDataEventListener> _userDataEventListener;
};

}  // namespace QuorvexGames::Ramfold::Services::Purchases
