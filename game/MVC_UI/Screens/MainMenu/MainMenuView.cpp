/*
 * Finds the block panel when the view wakes and switches it on or off on request; without the
 * panel, the switch does nothing.
 */
#include "game/MVC_UI/Screens/MainMenu/MainMenuView.h"

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

void MainMenuView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "MainMenuView");
    if (Engine::Scene::Node* panel = binder.RequireNode("BlockPanel")) _blockPanel = panel->Ref();
}

void MainMenuView::SetBlockPanelActiveStatus(bool isActive) {
    if (Engine::Scene::Node* panel = _blockPanel.Get()) panel->SetActive(isActive);
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
