/*
 * Hands out the shop's sections as one ordered, read-only list.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/IConfig.h"
#include "game/Services/Configs/Interfaces/IShopSection.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// The shop catalogue.
class IShopContent : public IConfig {
public:
    // The shared pointers let a caller keep a section after the list itself is gone.
    virtual const std::vector<std::shared_ptr<const IShopSection>>& ShopSections() const = 0;  // ascending Priority
};

}  // namespace QuorvexGames::Ramfold::Services::Configs
