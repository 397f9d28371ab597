/*
 * Draws the blocker's look by switching between two child nodes found at awake, one on and the
 * other off. Any look other than Spinner turns on the transparent node, and a node that was not
 * found is skipped.
 */
#include "game/MVC_UI/Popups/BlockerView.h"

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

void BlockerView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "BlockerView");
    if (auto* spinner = binder.RequireNode("SpinnerState")) _spinnerState = spinner->Ref();
    if (auto* transparent = binder.RequireNode("TransparentState")) _transparentState = transparent->Ref();
}

void BlockerView::UpdateView(const BlockerModel& model) {
    const bool spinner = model.UIBlockerState() == Signals::UIBlockerState::Spinner;
    if (auto* node = _spinnerState.Get()) node->SetActive(spinner);
    if (auto* node = _transparentState.Get()) node->SetActive(!spinner);
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
