#pragma once

#include <cstdint>

#include "game/Services/User/Wallets/Wallet.h"

namespace QuorvexGames::Ramfold::Services::User::Wallets {

// 64-bit amount with an optional limit (-1 = none); used for coins.
class WalletLong : public Wallet<std::int64_t> {
public:
    using Wallet::Wallet;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Wallets
