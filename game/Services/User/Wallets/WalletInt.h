#pragma once

#include <cstdint>

#include "game/Services/User/Wallets/Wallet.h"

namespace QuorvexGames::Ramfold::Services::User::Wallets {

// 32-bit amount with an optional limit (-1 = none).
class WalletInt : public Wallet<std::int32_t> {
public:
    using Wallet::Wallet;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Wallets
