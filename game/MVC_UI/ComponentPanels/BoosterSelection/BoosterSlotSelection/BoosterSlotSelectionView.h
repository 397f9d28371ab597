#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DI/DiContainer.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/Base/BoosterSlotControllerBase.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionModel.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// The slot panel: builds one slot of its template per slot entry, anew on
// every render. The slot template's controller decides what a slot does.
class BoosterSlotSelectionView : public BaseUIView<BoosterSlotSelectionModel> {
public:
    // Key of the slot template (content/ui/BoosterSlot*.json) and where slots go.
    std::string _slotTemplate;
    Engine::Scene::NodeRef _slotParent;

    // The container slots are made and injected with; the container must bind BoosterSlotFactory.
    void SetContainer(std::shared_ptr<Engine::DI::DiContainer> container) { _container = std::move(container); }

    void Initialize() override;
    void UpdateView(const BoosterSlotSelectionModel& model) override;

    // The live slots in slot order.
    std::vector<BoosterSlotControllerBase*> SlotControllers() const;

private:
    void DestroySlots();

    std::shared_ptr<Engine::DI::DiContainer> _container;
    std::vector<Engine::Scene::ComponentRef<BoosterSlotControllerBase>> _slots;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
