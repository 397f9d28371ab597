/*
 * Feeds a panel view with the booster service's slot list and refreshes it on unlocks. Inject
 * stores the container, gives the base its services and calls Construct, which subscribes to the
 * unlock event and starts Initialize; the model made there points at the service's list.
 * InjectBoosterSlotPanels does this for a whole node tree.
 */
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionController.h"

#include <vector>

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

void BoosterSlotSelectionController::Construct(std::shared_ptr<Services::Boosters::IBoosterService> boosterService) {
    _boosterService = std::move(boosterService);
    // Dropped first so that a repeated Construct, even with a null service, leaves no old
    // subscription behind.
    _slotUnlocked.Dispose();
    if (_boosterService) _slotUnlocked = _boosterService->SlotUnlocked().Subscribe([this] { BoosterSlotUnlocked(); });
    Engine::Tasks::Forget(Initialize());
}

void BoosterSlotSelectionController::Inject(std::shared_ptr<Engine::DI::DiContainer> container) {
    _container = std::move(container);
    if (!_container) return;
    BaseComponentController::Construct(_container->TryResolve<Services::Audio::IAudioService>(),
                                       _container->TryResolve<Services::UILoader::IUILoader>(),
                                       _container->TryResolve<Services::User::IUserService>(),
                                       _container->TryResolve<Services::Analytics::IAnalytics>(),
                                       _container->TryResolve<Services::User::IUserDataEventListener>());
    auto boosters = _container->TryResolve<Services::Boosters::IBoosterService>();
    if (!boosters) {
        // A view carried where there are no boosters shows no slots rather than failing its screen.
        DebugManager::WriteError("[BoosterSlotSelectionController] : no booster service; the panel shows no slots.");
        return;
    }
    Construct(std::move(boosters));
}

Engine::Tasks::Task<void> BoosterSlotSelectionController::Initialize() {
    // The view needs the container before InitializeAsync, since rendering resolves the slot
    // factory from it.
    if (auto* view = View()) view->SetContainer(_container);
    auto base = InitializeAsync();
    co_await std::move(base);
}

Engine::Tasks::Task<std::shared_ptr<BoosterSlotSelectionModel>> BoosterSlotSelectionController::CreateModelAsync() {
    auto model = std::make_shared<BoosterSlotSelectionModel>();
    if (_boosterService) model->SetSlots(&_boosterService->GetBoosterSelection());
    co_return model;
}

void BoosterSlotSelectionController::BoosterSlotUnlocked() {
    // Even when the pointer is the one already set, SetSlots notifies without comparing, and that
    // triggers the rebuild. An unlock that comes before the model exists is dropped here;
    // CreateModelAsync reads the list itself.
    if (auto model = Model(); model && _boosterService) model->SetSlots(&_boosterService->GetBoosterSelection());
}

void BoosterSlotSelectionController::Dispose() {
    // A second call does nothing, so the base is disposed once.
    if (_disposed) return;
    _disposed = true;
    _slotUnlocked.Dispose();
    BaseComponentController::Dispose();
}

void InjectBoosterSlotPanels(Engine::Scene::Node& root, const std::shared_ptr<Engine::DI::DiContainer>& container) {
    std::vector<BoosterSlotSelectionController*> panels;
    root.GetComponentsInChildren(panels, true);
    for (auto* panel : panels) panel->Inject(container);
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
