/*
 * Connects a slot's remove button to the booster service. Construct starts InitializeAsync, which
 * lets the base finish and then subscribes to the view's remove event. A press takes the booster
 * out through the service and then reports the click to analytics; Dispose ends the subscription
 * before the base is torn down.
 */
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotInventoryController.h"

#include "game/Services/Analytics/ContextScreen.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

void BoosterSlotInventoryController::Construct() { Engine::Tasks::Forget(InitializeAsync()); }

void BoosterSlotInventoryController::Inject(Engine::DI::DiContainer& container) {
    BoosterSlotControllerBase::Inject(container);
    Construct();
}

Engine::Tasks::Task<void> BoosterSlotInventoryController::InitializeAsync() {
    auto base = BoosterSlotControllerBase::InitializeAsync();
    co_await std::move(base);
    if (auto* view = View(); view != nullptr && IsInitialized()) {
        _removeClicked = view->RemoveBoosterFromSlotClicked.Subscribe([this] { OnRemoveBoosterFromSlotClicked(); });
    }
}

void BoosterSlotInventoryController::Dispose() {
    _removeClicked.Dispose();
    BoosterSlotControllerBase::Dispose();
}

void BoosterSlotInventoryController::OnRemoveBoosterFromSlotClicked() {
    auto* model = SlotModel();
    if (model == nullptr || !_boosterService) return;
    // Name and slot ID are read before the removal, because that empties the model they come from;
    // an already empty slot sends an empty name.
    std::string name;
    if (model->Booster()) name = _boosterService->GetBoosterNameByID(model->Booster()->ID).value_or(std::string());
    const int slotId = model->ID;
    // The service's change report empties this slot's model.
    _boosterService->RemoveBoosterFromSlot(slotId);
    if (_analytics) {
        _analytics->Click(name, "remove_" + std::string(Services::Analytics::ContextScreenName(_contextScreen)), true);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
