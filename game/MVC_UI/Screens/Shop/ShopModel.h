/*
 * Holds the list of shop sections behind one getter and one setter, and reports through
 * ModelUpdated whenever the list is set, at construction included.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/Services/Configs/Interfaces/IShopSection.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

using ShopSections = std::vector<std::shared_ptr<const Services::Configs::IShopSection>>;

// The catalogue the shop shows, in catalogue order.
class ShopModel : public BaseUIModel {
public:
    explicit ShopModel(ShopSections sections = {}) : _shopConfigurations(std::move(sections)) { ModelUpdated(); }

    const ShopSections& ShopConfigurations() const { return _shopConfigurations; }
    // Replaces the whole list; ModelUpdated comes after the move so that whatever reacts to it
    // reads the new sections.
    void ShopConfigurations(ShopSections sections) {
        _shopConfigurations = std::move(sections);
        ModelUpdated();
    }

private:
    ShopSections _shopConfigurations;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
