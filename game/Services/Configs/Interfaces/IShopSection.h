#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Services/Configs/Interfaces/IShopItem.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// One shop section (item interface).
class IShopSection {
public:
    virtual ~IShopSection() = default;

    virtual int Id() const = 0;  // 0 is the special-offer panel
    virtual std::string Name() const = 0;
    virtual int Priority() const = 0;
    virtual const std::vector<std::shared_ptr<const IShopItem>>& ShopItems() const = 0;  // ascending Priority
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
