/*
 * A model without state of its own, created by the game screen.
 */
#pragma once

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

class GameModel : public BaseUIModel {};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
