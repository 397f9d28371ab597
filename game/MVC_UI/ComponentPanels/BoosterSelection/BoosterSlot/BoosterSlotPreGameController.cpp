/*
 * Opens the booster inventory popup when a pre-game slot is tapped. Inject runs the base
 * injection, then resolves the signal bus and user service and passes them to Construct, which
 * starts InitializeAsync; only after the base has initialised is the tap event subscribed. Dispose
 * drops that subscription before the base's own teardown.
 */
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotPreGameController.h"

#include "game/MVC_UI/ComponentPanels/BoosterSelection/IBoosterInventorySelectController.h"
#include "game/Signals/TutorialStepFinishSignal.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

void BoosterSlotPreGameController::Construct(std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                             std::shared_ptr<Services::User::IUserService> userService) {
    _signalBus = std::move(signalBus);
    _userService = std::move(userService);
    Engine::Tasks::Forget(InitializeAsync());
}

void BoosterSlotPreGameController::Inject(Engine::DI::DiContainer& container) {
    BoosterSlotControllerBase::Inject(container);
    Construct(container.TryResolve<Engine::DI::SignalBus>(), container.TryResolve<Services::User::IUserService>());
}

Engine::Tasks::Task<void> BoosterSlotPreGameController::InitializeAsync() {
    auto base = BoosterSlotControllerBase::InitializeAsync();
    co_await std::move(base);
    if (auto* view = View(); view != nullptr && IsInitialized()) {
        _clicked = view->SlotClicked.Subscribe([this] { OnSlotClicked(); });
    }
}

void BoosterSlotPreGameController::Dispose() {
    _clicked.Dispose();
    BoosterSlotControllerBase::Dispose();
}

void BoosterSlotPreGameController::OnSlotClicked() {
    if (_userService) {
        // An active tutorial swallows the tap, so neither the popup nor the signal follows.
        // Missing user data, profile or tutorial counts as no tutorial, and the tap goes through.
        const auto data = _userService->GetData();
        if (data && data->Profile() && data->Profile()->Tutorial() &&
            data->Profile()->Tutorial()->IsActive()) return;
    }
    // Either service may be missing; the other step still runs.
    if (_uiLoader) _uiLoader->ShowPopup<IBoosterInventorySelectController>("Not_Set");
    if (_signalBus) _signalBus->Fire(Signals::TutorialStepFinishSignal([] {}, true));
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
