#pragma once

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

class MenuBottomModel : public BaseUIModel {
public:
    // Sheep one match takes from the flock.
    int SheepPlayAmount() const { return _sheepPlayAmount; }
    void SetSheepPlayAmount(int amount) {
        _sheepPlayAmount = amount;
        ModelUpdated();
    }

private:
    int _sheepPlayAmount = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
