#pragma once

#include <cstdint>

#include "game/Services/User/Wallets/Wallet.h"

namespace QuorvexGames::Ramfold::Services::User::Wallets {

// 64-bit amount with an optional limit (-1 = none); used for coins.
class WalletLong : public Wallet<std::int64_t> {
public:
    using Wallet::Wallet;
};

template <typename Json>
void to_json(Json& j, const WalletLong& w) {
    j = Json::object();
    Detail::ToJson(j, w);
}
template <typename Json>
void from_json(const Json& j, WalletLong& w) {
    Detail::FromJson(j, w);
}

}  // namespace QuorvexGames::Ramfold::Services::User::Wallets
