/*
 * One event for a changed balance carries both the step and the resulting total, so a receiver
 * needs no memory of its own: 50 added with a new value of 150 means 100 before.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Interfaces/RewardTypeId.h"
#include "game/Services/User/BalanceChangeReason.h"

namespace QuorvexGames::Ramfold::Services::Analytics {

class IBalanceChangeAnalytics {
public:
    virtual ~IBalanceChangeAnalytics() = default;
    virtual void BalanceChanged(Configs::RewardTypeId balanceType, std::int64_t addedValue, std::int64_t newValue,
                                User::BalanceChangeReason reason, std::string_view source,
                                bool enrichWithDefault) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics
