#pragma once

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// Lets view templates carry the booster slot panel and its slots:
// BoosterSlotSelectionView ("slotTemplate" key, "slotParent" path),
// BoosterSlotSelectionController, BoosterSlotView (paths "slotAnimator",
// "boosterImage", "amountValueText", "capValueText", "slotButton",
// "removeBoosterFromSlot", "animator", "amountAnimator", "canvas"; numbers
// "regularOrder", "overlayOrder"), and the slot kinds BoosterSlotPreGameController,
// BoosterSlotGameController and BoosterSlotInventoryController ("contextName").
// A controller takes the view on its own node.
void RegisterBoosterSelectionComponents(Engine::Scene::ComponentRegistry& registry);

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
