#pragma once

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::VS {

// The versus screen draws nothing from a model.
class VSModel : public BaseUIModel {};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::VS
