#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/Services/Configs/Interfaces/IShopItem.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

using ShopItems = std::vector<std::shared_ptr<const Services::Configs::IShopItem>>;

// One section of the shop: its title, its items and whether the player's level reaches any of them.
class ShopItemSectionModel : public BaseUIModel {
public:
    const std::string& Name() const { return _name; }
    void Name(std::string name) {
        _name = std::move(name);
        ModelUpdated();
    }
    // Null until the shop hands over the section.
    const std::shared_ptr<const ShopItems>& Items() const { return _shopItems; }
    void Items(ShopItems items) {
        _shopItems = std::make_shared<const ShopItems>(std::move(items));
        ModelUpdated();
    }
    int Priority() const { return _priority; }
    void Priority(int priority) {
        _priority = priority;
        ModelUpdated();
    }
    bool IsAnyItemOpenedByLevel() const { return _isAnyItemOpenedByLevel; }
    void IsAnyItemOpenedByLevel(bool opened) {
        _isAnyItemOpenedByLevel = opened;
        ModelUpdated();
    }

private:
    std::string _name;
    std::shared_ptr<const ShopItems> _shopItems;
    int _priority = 0;
    bool _isAnyItemOpenedByLevel = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
