#pragma once

#include <cstdint>

#include "game/Services/User/Wallets/Wallet.h"

namespace QuorvexGames::Ramfold::Services::User::Wallets {

// 32-bit amount with an optional limit (-1 = none).
class WalletInt : public Wallet<std::int32_t> {
public:
    using Wallet::Wallet;
};

// Saved as {"_limitJson": l, "_valueJson": v}. Reading does not call Init.
template <typename Json>
void to_json(Json& j, const WalletInt& w) {
    j = Json::object();
    Detail::ToJson(j, w);
}
template <typename Json>
void from_json(const Json& j, WalletInt& w) {
    Detail::FromJson(j, w);
}

}  // namespace QuorvexGames::Ramfold::Services::User::Wallets
