#pragma once

// The screens Play leads to. The not-enough-sheep popup is not in the build yet: a
// stand-in of its name lets the menu ask for it, and the UI loader logs that it has none.

#include "game/MVC_UI/Screens/PreGame/PreGameScreenController.h"

#if __has_include("game/MVC_UI/Popups/NotEnoughSheeps/NotEnoughSheepController.h")
#include "game/MVC_UI/Popups/NotEnoughSheeps/NotEnoughSheepController.h"
#else
#include "game/Services/UILoader/IBaseUIController.h"
namespace QuorvexGames::Ramfold::MVC::Popups {
class NotEnoughSheepController : public Services::UILoader::IBaseUIController {};
}  // namespace QuorvexGames::Ramfold::MVC::Popups
#endif
