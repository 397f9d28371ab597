/*
 * Turns a paid shop item into rewards on the player's profile, then does the bookkeeping of the
 * sale. Grant gets the reward list from the reward service, lets ShopItemGrant apply it, and only
 * then counts down the item's limits and publishes the live-ops event, so a grant that threw
 * leaves both untouched. The user service, live-ops service and listener may be null, and the
 * steps that need them are skipped; the reward service is used unchecked and must be set.
 */
#include "game/Services/Purchases/RewardPurchaseGranter.h"

#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Purchases/ShopItemGrant.h"

namespace QuorvexGames::Ramfold::Services::Purchases {

RewardPurchaseGranter::RewardPurchaseGranter(std::shared_ptr<Rewards::IRewardService> rewardService,
                                             std::shared_ptr<User::IUserService> userService,
                                             std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService,
                                             std::shared_ptr<User::IUserDataEventListener> userDataEventListener)
    : _rewardService(std::move(rewardService)),
      _userService(std::move(userService)),
      _liveOpsService(std::move(liveOpsService)),
      _userDataEventListener(std::move(userDataEventListener)) {}

bool RewardPurchaseGranter::Grant(const Configs::IShopItem& item, const Engine::Sdk::Store::Product& product) {
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    // A std::exception from building or applying the rewards ends here as a logged error and
    // false, which tells the caller that the purchase is still not granted.
    try {
        const auto rewards = _rewardService->GetRewardsByIRewardConfig(item.Rewards());
        ShopItemGrant::PerformPaidRewards(*_rewardService, rewards, "IAPService", profile, _userDataEventListener.get());
    } catch (const std::exception& e) {
        DebugManager::WriteError("[IAPService] the rewards of " + product.Definition.Id +
                                 " could not be granted: " + e.what());
        return false;
    }
    CountDown(item, profile);
    // Without a profile the event still goes out, with level 0.
    if (_liveOpsService) {
        _liveOpsService->PublishEvent("in_game_purchase", ShopItemGrant::InGamePurchaseParameters(
                                                              item.ItemName(), item.ProductId(), profile ? profile->Level() : 0));
    }
    return true;
}

void RewardPurchaseGranter::CountDown(const Configs::IShopItem& item,
                                      const std::shared_ptr<User::Data::IUserProfile>& profile) const {
    const auto limits = profile ? profile->ShopItems() : nullptr;
    if (!limits) return;
    const std::string key = std::to_string(item.Id());
    // The limits have to be filled in before the countdown below: an item with Availability 5 and
    // AvailabilityPerDay 1 ends its first purchase at 4 and 0.
    if (!limits->HasItem(key)) {
        // Bought before the shop first made the item's record: made as the shop makes it.
        auto& made = limits->Get(key);
        made.Amount = item.Availability();
        made.AmountPerDay = item.AvailabilityPerDay();
    }
    ShopItemGrant::DecreaseItemAvailableAmount(limits->Get(key));
}

}  // namespace QuorvexGames::Ramfold::Services::Purchases
