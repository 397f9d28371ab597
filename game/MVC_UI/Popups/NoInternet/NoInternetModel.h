#pragma once

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// The no-connection popup draws nothing from data.
class NoInternetModel : public BaseUIModel {};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
