/*
 * Holds the number of sheep to display and calls ModelUpdated() after each write, even when the
 * value is unchanged.
 */
#pragma once

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

class ExitGameModel : public BaseUIModel {
public:
    int SheepLoseAmount() const { return _sheepLoseAmount; }
    void SheepLoseAmount(int amount) {
        _sheepLoseAmount = amount;
        ModelUpdated();
    }

private:
    int _sheepLoseAmount = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
