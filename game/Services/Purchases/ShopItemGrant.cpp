/*
 * Stateless steps of a shop item's grant: counting down its limits, building its event parameters
 * and applying paid rewards. PerformPaidRewards splits the list in two: energy rewards are summed
 * and written straight to the profile's Energy, while the others go through the reward service
 * first.
 */
#include "game/Services/Purchases/ShopItemGrant.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/Services/Analytics/ContextScreen.h"
#include "game/Services/Rewards/RewardTypes/EnergyReward.h"

namespace QuorvexGames::Ramfold::Services::Purchases::ShopItemGrant {

void DecreaseItemAvailableAmount(User::Data::LimitData& limits) {
    // The two counters move independently: 3 in total with 0 left today becomes 2 and 0.
    if (limits.AmountPerDay > 0) --limits.AmountPerDay;
    if (limits.Amount > 0) --limits.Amount;
}

LiveOps::EventParameters InGamePurchaseParameters(const std::string& itemName, const std::string& productId, int level) {
    return {{"item_name", itemName},
            {"product_id", productId},
            {"place", static_cast<int>(Analytics::ContextScreen::Shop)},
            {"level", level}};
}

void PerformPaidRewards(Rewards::IRewardService& rewardService, const Rewards::IRewardService::RewardList& rewards,
                        const std::string& source, const std::shared_ptr<User::Data::IUserProfile>& profile,
                        User::IUserDataEventListener* listener) {
    const auto flock = profile ? profile->Energy() : nullptr;
    Rewards::IRewardService::RewardList others;
    std::int64_t sheep = 0;
    for (const auto& reward : rewards) {
        const bool isSheep = dynamic_cast<const Rewards::RewardTypes::EnergyReward*>(reward.get()) != nullptr;
        // With no profile or no Energy to write to, energy rewards stay in the list for the reward
        // service instead of being dropped. A negative amount adds nothing to the sum.
        if (flock && isSheep) {
            sheep += std::max(0, reward->Amount());
        } else {
            others.push_back(reward);
        }
    }
    rewardService.AddReward(others, source, User::BalanceChangeReason::PaidWithMoney);
    rewardService.PerformRewardsWithoutAnimation();
    if (sheep <= 0) return;
    // The wallet's own add would stop at the limit.
    const std::int64_t total = std::min<std::int64_t>(static_cast<std::int64_t>(flock->GetAmount()) + sheep,
                                                      std::numeric_limits<std::int32_t>::max());
    // The sum was made in 64 bits and capped before this cast, so 2,147,483,000 plus 1,000 is
    // stored as 2,147,483,647 and does not wrap to a negative amount.
    flock->SetAmount(static_cast<std::int32_t>(total));
    // These rewards did not pass through AddReward, so their change is reported here, with the
    // same reason and source as the others.
    if (listener) listener->BalanceChanged(Configs::RewardTypeId::Sheep, User::BalanceChangeReason::PaidWithMoney, source);
}

}  // namespace QuorvexGames::Ramfold::Services::Purchases::ShopItemGrant
