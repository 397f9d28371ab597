/*
 * Purchase events for a product and the rewards it contains, from the attempt to the result, for
 * real money and in-game currency. Rewards are shared and read-only, so an event can keep them
 * without copying them.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/Services/Configs/Interfaces/IReward.h"
#include "game/Services/Configs/Interfaces/PriceType.h"

namespace QuorvexGames::Ramfold::Services::Analytics {

class IShopAnalytics {
public:
    using BoughtItems = std::vector<std::shared_ptr<const Configs::IReward>>;

    virtual ~IShopAnalytics() = default;
    // The only event here with an outcome: success flag, transaction ID and reason travel
    // together.
    virtual void RealMoneyPurchase(std::string_view productId, const BoughtItems& boughtItem, float price,
                                   bool isSuccessful, std::string_view source, Configs::PriceType currency,
                                   std::string_view transactionId, std::string_view reason,
                                   bool enrichWithDefault) = 0;
    virtual void PurchaseAttempt(std::string_view productId, const BoughtItems& boughtItem, float price,
                                 std::string_view source, Configs::PriceType currency, bool enrichWithDefaults) = 0;
    // Takes currency before the items and price after the source, unlike the other two; check the
    // order when copying a call.
    virtual void InGameCurrencyPurchase(std::string_view productId, Configs::PriceType currency,
                                        const BoughtItems& boughtItem, std::string_view source, float price,
                                        bool enrichWithDefaults) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
