/*
 * Purchases of a single kind of reward, without product, price or a flag for the common
 * parameters; each implementation decides about those itself.
 */
#pragma once

#include <string_view>

namespace QuorvexGames::Ramfold::Services::Analytics {

class IBoosterAnalytics {
public:
    virtual ~IBoosterAnalytics() = default;
    virtual void BoosterRealMoneyPurchase(std::string_view rewardType, int rewardAmount, std::string_view source) = 0;
    virtual void BoosterInGameCurrencyPurchase(std::string_view rewardType, int rewardAmount,
                                               std::string_view source) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
