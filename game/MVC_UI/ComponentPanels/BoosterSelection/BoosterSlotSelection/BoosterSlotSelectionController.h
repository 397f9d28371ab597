#pragma once

#include <memory>

#include "engine/DI/DiContainer.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionModel.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionView.h"
#include "game/Services/Boosters/IBoosterService.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// The booster slot panel placed on a view template. The screen that carries
// it calls Inject with the scene's container once the view exists; the
// panel then draws the booster service's slots and rebuilds them whenever a
// slot is unlocked. Main thread only.
class BoosterSlotSelectionController
    : public BaseComponentController<BoosterSlotSelectionModel, BoosterSlotSelectionView> {
public:
    using BaseComponentController::Construct;
    void Construct(std::shared_ptr<Services::Boosters::IBoosterService> boosterService);
    // Resolves the shared services and the booster service, then starts Initialize.
    void Inject(std::shared_ptr<Engine::DI::DiContainer> container);

    Engine::Tasks::Task<void> Initialize();
    void Dispose() override;

    BoosterSlotSelectionView* PanelView() const { return View(); }

protected:
    Engine::Tasks::Task<std::shared_ptr<BoosterSlotSelectionModel>> CreateModelAsync() override;

private:
    void BoosterSlotUnlocked();

    std::shared_ptr<Engine::DI::DiContainer> _container;
    std::shared_ptr<Services::Boosters::IBoosterService> _boosterService;
    Engine::Reactive::Event<>::Subscription _slotUnlocked;
    bool _disposed = false;
};

// Hands every slot panel under root (inactive ones too) the scene's container.
void InjectBoosterSlotPanels(Engine::Scene::Node& root, const std::shared_ptr<Engine::DI::DiContainer>& container);

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
