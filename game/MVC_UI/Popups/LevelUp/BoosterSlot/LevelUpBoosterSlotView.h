/*
 * Declares the view that keeps the slot pictures found at awake and matches them by id against the
 * slot model on a redraw.
 */
#pragma once

#include <vector>

#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpBoosterSlotModel.h"
#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpSlotView.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// content/ui/LevelUpBoosterSlotView.json: the slot pictures, the one being unlocked opening.
class LevelUpBoosterSlotView final : public LevelUpView<LevelUpBoosterSlotModel> {
public:
    void UpdateView(const LevelUpBoosterSlotModel& model) override;

    const std::vector<LevelUpSlotView*>& BoosterSlots() const { return _boosterSlots; }

protected:
    void OnAwake() override;

private:
    // Filled in OnAwake with components of the scene nodes; the view does not delete them.
    std::vector<LevelUpSlotView*> _boosterSlots;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
