#include "dev/MVC_UI/ComponentPanels/CheatsPanel/CheatsPanelView.h"

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel {

void CheatsPanelView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "CheatsPanel");
    _showButton = binder.Require<Engine::UI::Button>("ShowButton");
}

void CheatsPanelView::Initialize() {
    if (_showButton != nullptr) _showButton->OnClick.Add([this] { ClickCheats.Raise(); });
    BaseUIView::Initialize();
}

// Only the listeners go: the panel's node belongs to the main menu's template.
void CheatsPanelView::Dispose() {
    if (_showButton != nullptr) _showButton->OnClick.Clear();
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel
