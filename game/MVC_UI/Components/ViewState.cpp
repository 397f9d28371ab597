/*
 * Turns a configured element state into active flags on scene nodes. The base view and the button
 * view share ApplyViewState, while the composite view sets its own two lists and leaves the
 * inherited parent and object list alone.
 */
#include "game/MVC_UI/Components/ViewState.h"

namespace QuorvexGames::Ramfold::MVC::Components {

void ViewState::UpdateState(const std::shared_ptr<const ElementActiveState>& state) {
    if (state) ApplyViewState(*state);
}

void ViewState::ApplyViewState(const ElementActiveState& state) {
    if (Engine::Scene::Node* parent = _parentObject.Get()) parent->SetActive(state.IsActive());
    if (!_objectsToChangeActiveStatus) return;
    for (const auto& ref : *_objectsToChangeActiveStatus) {
        if (Engine::Scene::Node* n = ref.Get()) n->SetActive(state.IsObjectsActive());
    }
}

void ButtonStateView::UpdateState(const std::shared_ptr<const ElementActiveState>& state) {
    if (!state) return;
    // A state that is not a ButtonState fails the cast and leaves the button's flag as it was; the
    // active flags below are applied either way.
    if (const auto* buttonState = dynamic_cast<const ButtonState*>(state.get())) {
        // With no button set, the one on this node is looked up and kept for later updates.
        if (!_button) _button = GetNode().GetComponent<Engine::UI::Button>();
        if (auto* button = _button.Get()) button->SetInteractable(buttonState->IsInteractable());
    }
    ApplyViewState(*state);
}

void UiStateCompositeView::UpdateState(const std::shared_ptr<const ElementActiveState>& state) {
    if (_objectsPositive.empty() || !state) return;
    for (const auto& ref : _objectsPositive) {
        if (Engine::Scene::Node* n = ref.Get()) n->SetActive(state->IsActive());
    }
    for (const auto& ref : _objectsNegative) {
        if (Engine::Scene::Node* n = ref.Get()) n->SetActive(!state->IsActive());
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Components
