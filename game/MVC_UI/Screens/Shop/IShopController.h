#pragma once

#include "game/Services/UILoader/IBaseUIController.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

// The shop screen, as the user header opens it by class; the shop's
// controller derives from this.
class IShopController : public Services::UILoader::IBaseUIController {
public:
    ~IShopController() override = default;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
