#pragma once

#include <memory>

#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/Services/Configs/Interfaces/IShopItem.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

class NotEnoughCoinsModel : public BaseUIModel {
public:
    // The coin pack on offer; none when the catalogue has no fitting item.
    const std::shared_ptr<const Services::Configs::IShopItem>& ShopItem() const { return _shopItem; }
    void ShopItem(std::shared_ptr<const Services::Configs::IShopItem> item) {
        _shopItem = std::move(item);
        ModelUpdated();
    }
    // A store purchase of the pack has started and not been answered yet.
    bool IsPurchasing() const { return _isPurchasing; }
    void IsPurchasing(bool purchasing) {
        _isPurchasing = purchasing;
        ModelUpdated();
    }

private:
    std::shared_ptr<const Services::Configs::IShopItem> _shopItem;
    bool _isPurchasing = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
