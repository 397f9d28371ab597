/*
 * Collects the slot pictures when the view awakes, then on each redraw starts the unlock of the
 * picture whose id matches a slot the model marks open.
 */
#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpBoosterSlotView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

void LevelUpBoosterSlotView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "LevelUpBoosterSlotView");
    BindCommon(binder);
    if (Engine::Scene::Node* slots = binder.RequireNode("Panel/Slots")) slots->GetComponentsInChildren(_boosterSlots, true);
}

void LevelUpBoosterSlotView::UpdateView(const LevelUpBoosterSlotModel& model) {
    for (const auto& slot : model.Slots()) {
        if (!slot.IsOpen) continue;
        for (auto* picture : _boosterSlots) {
            if (picture->ID() != slot.Id) continue;
            picture->UnlockSlotAnimation();
            // The first picture with a matching id ends the search; an open slot without a picture
            // is passed over.
            break;
        }
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
