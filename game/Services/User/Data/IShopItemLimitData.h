#pragma once

#include <string>

#include "game/Services/User/Data/LimitData.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// Purchase limits by shop item id (its decimal text).
class IShopItemLimitData {
public:
    virtual ~IShopItemLimitData() = default;
    // An id without an entry gets an all-zero one, which is saved from then on.
    virtual LimitData& Get(const std::string& itemId) = 0;
    virtual void Set(const std::string& itemId, const LimitData& limits) = 0;
    virtual bool HasItem(const std::string& itemId) const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
