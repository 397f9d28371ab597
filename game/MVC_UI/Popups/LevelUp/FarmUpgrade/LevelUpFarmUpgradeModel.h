/*
 * Carries the panel flag and the two growth amounts to the view, announcing an update after each
 * set.
 */
#pragma once

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

class LevelUpFarmUpgradeModel : public BaseUIModel {
public:
    bool IsMapSizeHolderPanelActive() const { return _isMapSizeHolderPanelActive; }
    // Like the other setters, it notifies even when the value is unchanged. Setting all three
    // values gives three updates, and the earlier ones still show old values in the fields not yet
    // set.
    void SetIsMapSizeHolderPanelActive(bool active) {
        _isMapSizeHolderPanelActive = active;
        ModelUpdated();
    }
    int FieldIncreaseAmount() const { return _fieldIncreaseAmount; }
    void SetFieldIncreaseAmount(int amount) {
        _fieldIncreaseAmount = amount;
        ModelUpdated();
    }
    int FlockIncreaseAmount() const { return _flockIncreaseAmount; }
    void SetFlockIncreaseAmount(int amount) {
        _flockIncreaseAmount = amount;
        ModelUpdated();
    }

private:
    bool _isMapSizeHolderPanelActive = false;
    int _fieldIncreaseAmount = 0;
    int _flockIncreaseAmount = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
