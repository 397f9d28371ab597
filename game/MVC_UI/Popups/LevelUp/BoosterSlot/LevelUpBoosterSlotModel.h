/*
 * Holds the list of slots that the popup pictures and notifies listeners when it is replaced.
 */
#pragma once

#include <vector>

#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpBoosterSlotData.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

class LevelUpBoosterSlotModel : public BaseUIModel {
public:
    const std::vector<LevelUpBoosterSlotData>& Slots() const { return _slots; }
    // Replaces the whole list; to change one slot, pass a changed copy.
    void SetSlots(std::vector<LevelUpBoosterSlotData> slots) {
        _slots = std::move(slots);
        ModelUpdated();
    }

private:
    std::vector<LevelUpBoosterSlotData> _slots;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
