#pragma once

#include "game/Services/UILoader/IBaseUIController.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

// The game-over popup. The end of a match shows it through the UI loader by
// this class; it reads the match service's result and the booster statistics,
// and on closing resets the fields, switches the flow and fires GameEndedSignal.
class IGameOverController : public Services::UILoader::IBaseUIController {
public:
    ~IGameOverController() override = default;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
