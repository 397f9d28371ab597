#pragma once

#include <memory>
#include <string>

#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/User/Data/IUserProfile.h"
#include "game/Services/User/Data/LimitData.h"
#include "game/Services/User/IUserDataEventListener.h"

// What every grant of a shop item does, whoever grants it: the shop's card or, for a paid
// purchase nobody claimed, the store service.
namespace QuorvexGames::Ramfold::Services::Purchases::ShopItemGrant {

// Purchases left in total and today, each counted down only while above 0.
void DecreaseItemAvailableAmount(User::Data::LimitData& limits);

// The parameters of the live-ops event "in_game_purchase".
LiveOps::EventParameters InGamePurchaseParameters(const std::string& itemName, const std::string& productId, int level);

// Applies a paid purchase's rewards at once. Its sheep go into the flock whole, past the
// flock's limit when it filled up since the purchase began: the player has paid for them.
void PerformPaidRewards(Rewards::IRewardService& rewardService, const Rewards::IRewardService::RewardList& rewards,
                        const std::string& source, const std::shared_ptr<User::Data::IUserProfile>& profile,
                        User::IUserDataEventListener* listener);

}  // namespace QuorvexGames::Ramfold::Services::Purchases::ShopItemGrant
