#pragma once

// The screens Play leads to. Until they join the build, stand-ins of the same
// names let the menu ask for them: the UI loader finds no such controller and
// logs it, as it does for any screen the scene lacks.

#if __has_include("game/MVC_UI/Screens/PreGame/PreGameScreenController.h")
#include "game/MVC_UI/Screens/PreGame/PreGameScreenController.h"
#else
#include "game/Services/UILoader/IBaseUIController.h"
namespace QuorvexGames::Ramfold::MVC::Screens::PreGame {
class PreGameScreenController : public Services::UILoader::IBaseUIController {};
}  // namespace QuorvexGames::Ramfold::MVC::Screens::PreGame
#endif

#if __has_include("game/MVC_UI/Popups/NotEnoughSheeps/NotEnoughSheepController.h")
#include "game/MVC_UI/Popups/NotEnoughSheeps/NotEnoughSheepController.h"
#else
#include "game/Services/UILoader/IBaseUIController.h"
namespace QuorvexGames::Ramfold::MVC::Popups {
class NotEnoughSheepController : public Services::UILoader::IBaseUIController {};
}  // namespace QuorvexGames::Ramfold::MVC::Popups
#endif
