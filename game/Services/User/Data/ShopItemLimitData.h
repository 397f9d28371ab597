#pragma once

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/User/Data/IShopItemLimitData.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// The saved record's flavour; the readers and writers are in UserRecordJson.h.
using Json = nlohmann::ordered_json;

class ShopItemLimitData final : public IShopItemLimitData {
public:
    LimitData& Get(const std::string& itemId) override { return _limits[itemId]; }
    void Set(const std::string& itemId, const LimitData& limits) override { _limits[itemId] = limits; }
    bool HasItem(const std::string& itemId) const override { return _limits.contains(itemId); }

    const std::map<std::string, LimitData>& Limits() const { return _limits; }

private:
    friend void to_json(Json& j, const ShopItemLimitData& d);
    friend void from_json(const Json& j, ShopItemLimitData& d);

    // Node-based, so a reference handed out by Get stays valid while other items are added.
    std::map<std::string, LimitData> _limits;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data
