/*
 * Finds the bar's parts in OnAwake and passes button clicks on as PlayButtonClicked.
 */
#include "game/MVC_UI/Screens/MainMenu/BottomPanel/MenuBottomView.h"

#include <string>

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

void MenuBottomView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "MenuBottomView");
    _playButton = binder.Require<Engine::UI::Button>("PlayButton");
    _sheepPlayAmountText = binder.Require<Engine::UI::Text>("PlayButton/Cost/Amount");
}

void MenuBottomView::Initialize() {
    BaseUIView::Initialize();
    // Each call adds another handler, so Initialize should run once per Dispose, or one press
    // would raise the event twice.
    if (_playButton != nullptr) _playButton->OnClick.Add([this] { PlayButtonClicked.Raise(); });
}

void MenuBottomView::UpdateView(const MenuBottomModel& model) {
    if (_sheepPlayAmountText != nullptr) _sheepPlayAmountText->SetText(std::to_string(model.SheepPlayAmount()));
}

void MenuBottomView::Dispose() {
    // The handler captures this, so it has to leave the button before the view goes.
    if (_playButton != nullptr) _playButton->OnClick.Clear();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
