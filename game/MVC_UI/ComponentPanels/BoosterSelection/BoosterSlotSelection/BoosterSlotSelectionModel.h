#pragma once

#include <memory>
#include <vector>

#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/Services/Boosters/Data/BoosterSelection.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// The slots of one panel: the booster service's own list, not a copy.
class BoosterSlotSelectionModel : public BaseUIModel {
public:
    using Selections = std::vector<std::shared_ptr<Services::Boosters::Data::BoosterSelection>>;

    // None: no slots to show.
    const Selections* Slots() const { return _slots; }
    void SetSlots(const Selections* slots) {
        _slots = slots;
        ModelUpdated();
    }

private:
    const Selections* _slots = nullptr;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
