#pragma once

#include "engine/Sdk/Store/StoreTypes.h"
#include "game/Services/Configs/Interfaces/IShopItem.h"

namespace QuorvexGames::Ramfold::Services::Purchases {

// Applies a paid shop item's rewards to the player.
class IPurchaseGranter {
public:
    virtual ~IPurchaseGranter() = default;
    // True once the rewards are applied to the profile in memory.
    virtual bool Grant(const Configs::IShopItem& item, const Engine::Sdk::Store::Product& product) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Purchases
