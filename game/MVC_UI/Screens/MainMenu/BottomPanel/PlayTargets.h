#pragma once

// The screens Play leads to.

#include "game/MVC_UI/Popups/NotEnoughSheep/NotEnoughSheepController.h"
#include "game/MVC_UI/Screens/PreGame/PreGameScreenController.h"
