#pragma once

#include "game/Services/Configs/Interfaces/PriceType.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Price of a shop item (item interface).
class IShopPrice {
public:
    virtual ~IShopPrice() = default;

    virtual PriceType Type() const = 0;
    virtual float Price() const = 0;  // money or coins; ignored for ads and free items
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
