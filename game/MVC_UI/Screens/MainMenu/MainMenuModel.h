#pragma once

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

// The main menu draws nothing from a model: its panels follow their own services.
class MainMenuModel : public BaseUIModel {};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
