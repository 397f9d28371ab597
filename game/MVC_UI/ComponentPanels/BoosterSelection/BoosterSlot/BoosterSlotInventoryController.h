#pragma once

#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/Base/BoosterSlotControllerBase.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// A slot of the booster inventory popup: its remove button empties the slot.
class BoosterSlotInventoryController : public BoosterSlotControllerBase {
public:
    using BoosterSlotControllerBase::Construct;
    void Construct();
    void Inject(Engine::DI::DiContainer& container) override;

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Dispose() override;

private:
    void OnRemoveBoosterFromSlotClicked();

    Engine::Reactive::Event<>::Subscription _removeClicked;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
