#pragma once

namespace QuorvexGames::Ramfold::Services::User {

// Why a balance changed, as analytics reports it.
enum class BalanceChangeReason : int {
    EnteredGame = 0,
    WatchedAd = 1,
    PaidWithCoins = 2,
    ByTimer = 3,
    LimitExceeded = 4,
    PaidWithMoney = 5,
    GameWon = 6,
    LevelUp = 7,
    UseBooster = 8,
    Free = 9,
    Other = 10,
};

}  // namespace QuorvexGames::Ramfold::Services::User
