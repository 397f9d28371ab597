/*
 * Binds the popup's template nodes, turns button clicks into the two events its controller
 * subscribes to, and writes the sheep count into the text. OnAwake has to run before Initialize,
 * which uses the bound pointers.
 */
#include "game/MVC_UI/Popups/ExitGame/ExitGameView.h"

#include "engine/Scene/TemplateBinder.h"
#include "game/CoreUtilities/TextFormat.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

void ExitGameView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "ExitGameView");
    _leaveButton = binder.Require<Engine::UI::Button>("Panel/LeaveButton");
    _stayButton = binder.Require<Engine::UI::Button>("Panel/StayButton");
    _sheepLooseAmountText = binder.Require<Engine::UI::Text>("Panel/SheepLoseAmount");
}

void ExitGameView::Initialize() {
    BaseUIView::Initialize();
    if (_leaveButton != nullptr) _leaveButton->OnClick.Add([this] { LeaveGameClicked.Raise(); });
    if (_stayButton != nullptr) _stayButton->OnClick.Add([this] { StayGameClicked.Raise(); });
    // The template's wording is saved before UpdateView overwrites it. Each update formats this
    // copy, so the placeholder is still there for the next number.
    if (_sheepLooseAmountText != nullptr) _sheepLoseAmountFormattedText = _sheepLooseAmountText->GetText();
}

void ExitGameView::UpdateView(const ExitGameModel& model) {
    if (_sheepLooseAmountText == nullptr) return;
    _sheepLooseAmountText->SetText(
        CoreUtilities::FormatPlaceholder(_sheepLoseAmountFormattedText, std::to_string(model.SheepLoseAmount())));
}

void ExitGameView::Dispose() {
    // The click handlers capture this and are removed before the base teardown. Clear() empties
    // the whole handler list of the button.
    if (_leaveButton != nullptr) _leaveButton->OnClick.Clear();
    if (_stayButton != nullptr) _stayButton->OnClick.Clear();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
