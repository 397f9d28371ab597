/*
 * The panel has no data to show, so its model adds nothing.
 */
#pragma once

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel {

class CheatsPanelModel : public BaseUIModel {};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel
