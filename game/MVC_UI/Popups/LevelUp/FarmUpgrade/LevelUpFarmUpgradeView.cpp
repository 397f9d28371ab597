/*
 * Writes the growth amounts into the bound texts and switches the map-size panel, skipping
 * whichever of them is null.
 */
#include "game/MVC_UI/Popups/LevelUp/FarmUpgrade/LevelUpFarmUpgradeView.h"

#include <string>

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

void LevelUpFarmUpgradeView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "LevelUpFarmUpgradeView");
    BindCommon(binder);
    _mapSizeHolderPanel = binder.RequireNode("Panel/Rewards/MapSize");
    _fieldIncreaseText = binder.Require<Engine::UI::Text>("Panel/Rewards/MapSize/Amount");
    _flockIncreaseText = binder.Require<Engine::UI::Text>("Panel/Rewards/Flock/Amount");
}

void LevelUpFarmUpgradeView::UpdateView(const LevelUpFarmUpgradeModel& model) {
    if (_mapSizeHolderPanel != nullptr) _mapSizeHolderPanel->SetActive(model.IsMapSizeHolderPanelActive());
    if (_fieldIncreaseText != nullptr) _fieldIncreaseText->SetText(std::to_string(model.FieldIncreaseAmount()));
    // The flock amount carries a plus sign and the field amount does not: 5 reads "+5" here but
    // "5" in the field text.
    if (_flockIncreaseText != nullptr) _flockIncreaseText->SetText("+" + std::to_string(model.FlockIncreaseAmount()));
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
