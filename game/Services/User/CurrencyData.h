/*
 * Describes a single balance change as a plain value; with nothing filled in, it reads as a change
 * of 0 Coins for reason Other with an empty source.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/Services/Configs/Interfaces/RewardTypeId.h"
#include "game/Services/User/BalanceChangeReason.h"

namespace QuorvexGames::Ramfold::Services::User {

// One balance change.
struct CurrencyData {
    Configs::RewardTypeId RewardTypeId = Configs::RewardTypeId::Coins;
    std::int64_t AddedAmount = 0;  // negative for a decrease
    std::int64_t NewAmount = 0;
    BalanceChangeReason Reason = BalanceChangeReason::Other;
    std::string Source;
};

}  // namespace QuorvexGames::Ramfold::Services::User
