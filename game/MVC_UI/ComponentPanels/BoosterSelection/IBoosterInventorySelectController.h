#pragma once

#include "game/Services/UILoader/IBaseUIController.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// The booster inventory popup as the pre-game slots open it through the UI
// loader; the popup's controller derives from this.
class IBoosterInventorySelectController : public Services::UILoader::IBaseUIController {
public:
    ~IBoosterInventorySelectController() override = default;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
