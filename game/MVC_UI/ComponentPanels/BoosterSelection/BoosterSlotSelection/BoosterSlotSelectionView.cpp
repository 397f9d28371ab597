/*
 * Rebuilds the panel's slots from the selection list on each render. UpdateView disposes the old
 * slots, then for each usable entry creates a template node, injects its controller, activates it
 * and hands it a freshly filled model. The container must have been set beforehand, as both the
 * factory and the slot controllers draw on it.
 */
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionView.h"

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotFactory.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

void BoosterSlotSelectionView::Initialize() { _slots.clear(); }

void BoosterSlotSelectionView::UpdateView(const BoosterSlotSelectionModel& model) {
    // Runs before the checks below, so a null list or a missing factory leaves no tracked slots.
    DestroySlots();
    const auto* selections = model.Slots();
    if (selections == nullptr) return;
    const auto factory = _container ? _container->TryResolve<BoosterSlotFactory>() : nullptr;
    if (!factory) {
        DebugManager::WriteError("[BoosterSlotSelectionView] : No slot factory to build \"" + _slotTemplate + "\" with");
        return;
    }
    for (const auto& selection : *selections) {
        // Skipped entries take no place in _slots, so positions can shift: with entries A, null,
        // B, the controller at index 1 is B's.
        if (!selection || !selection->Slot) continue;
        Engine::Scene::Node* node = factory->Create(_slotTemplate, _slotParent.Get());
        if (node == nullptr) continue;
        auto* controller = node->GetComponent<BoosterSlotControllerBase>();
        if (controller == nullptr) {
            DebugManager::WriteError("[BoosterSlotSelectionView] : Slot template \"" + _slotTemplate +
                                     "\" has no slot controller");
            node->Destroy();
            continue;
        }
        // _container is not null here, because the factory came from it.
        controller->Inject(*_container);
        node->SetActive(true);
        auto slotModel = std::make_shared<BoosterSlotModel>();
        slotModel->ID = selection->Slot->ID();
        slotModel->SetIsOpen(selection->Slot->IsOpen());
        if (const auto& booster = selection->Booster) {
            // ID and amounts are copied, so this model does not follow later changes in the
            // service by itself.
            auto inSlot = std::make_shared<BoosterSlotModel::BoosterInSlot>();
            inSlot->ID = booster->ID();
            inSlot->Amount = booster->Amount();
            inSlot->CapAmount = booster->CapAmount();
            slotModel->SetBooster(std::move(inSlot));
        }
        controller->SetModel(std::move(slotModel));
        _slots.emplace_back(controller);
    }
}

std::vector<BoosterSlotControllerBase*> BoosterSlotSelectionView::SlotControllers() const {
    std::vector<BoosterSlotControllerBase*> out;
    for (const auto& slot : _slots) {
        if (auto* controller = slot.Get()) out.push_back(controller);
    }
    return out;
}

void BoosterSlotSelectionView::DestroySlots() {
    for (const auto& slot : _slots) {
        if (auto* controller = slot.Get()) controller->Dispose();
    }
    _slots.clear();
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
