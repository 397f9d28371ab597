#pragma once

#include <cstdint>
#include <string>

namespace QuorvexGames::Ramfold::Services::User {

// What analytics attaches to every event: the balances as last reported.
struct CachedUserData {
    std::string UserId;
    std::int64_t Coins = 0;
    std::int32_t Energy = 0;
    std::int32_t Level = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::User
