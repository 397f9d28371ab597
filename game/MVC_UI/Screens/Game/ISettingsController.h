#pragma once

#include "game/Services/UILoader/IBaseUIController.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

// The settings popup, as the match screen's pause button opens it by class.
class ISettingsController : public Services::UILoader::IBaseUIController {
public:
    ~ISettingsController() override = default;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
