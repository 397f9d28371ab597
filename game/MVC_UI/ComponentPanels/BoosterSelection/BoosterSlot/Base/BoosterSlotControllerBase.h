#pragma once

#include <memory>
#include <string>

#include "engine/DI/DiContainer.h"
#include "engine/Reactive/Event.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotModel.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotView.h"
#include "game/Services/Boosters/IBoosterService.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// One slot of a panel. The panel builds the slot's template, hands the
// controller its container (Inject) and then its model (SetModel); from then
// on the slot follows the booster service's reports for its own slot id.
// The three kinds add what a tap or a drag does. Main thread only.
class BoosterSlotControllerBase : public BaseComponentController<BoosterSlotModel, BoosterSlotView> {
public:
    using BoosterServicePtr = std::shared_ptr<Services::Boosters::IBoosterService>;

    // The analytics context of the slot's impressions, set on the template.
    std::string contextName;

    virtual void Construct(BoosterServicePtr boosterService);
    using BaseComponentController::Construct;
    // Resolves the shared services and the kind's own from the container; the
    // kinds then start their initialisation.
    virtual void Inject(Engine::DI::DiContainer& container);

    Engine::Tasks::Task<void> InitializeAsync() override;
    void SetModel(std::shared_ptr<BaseUIModel> model) override;
    void Dispose() override;

    BoosterSlotModel* SlotModel() const { return Model().get(); }
    bool IsInitialized() const { return _initialized; }

protected:
    Engine::Tasks::Task<std::shared_ptr<BoosterSlotModel>> CreateModelAsync() override;
    void OnEnable() override;
    void BoosterInSlotChanged(int slotId);
    // The catalogue picture of a booster id; none without an entry.
    std::optional<Engine::Render::Sprite> LogoOf(int boosterId) const;
    // Draws the model the controller holds now.
    void Render() { OnModelUpdated(); }

    BoosterServicePtr _boosterService;

private:
    Engine::Reactive::Event<int>::Subscription _slotChanged;
    Engine::Reactive::Event<>::Subscription _renderOnChange;
    bool _initialized = false;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
