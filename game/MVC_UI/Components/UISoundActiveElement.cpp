/*
 * Gates both sound calls on one visibility check, so a clip event or a direct call that comes
 * while the node is hidden is dropped, not kept for later. Other event names are ignored.
 */
#include "game/MVC_UI/Components/UISoundActiveElement.h"

namespace QuorvexGames::Ramfold::MVC::Components {

bool UISoundActiveElement::IsShown() const {
    const Engine::Scene::Node* n = _object.Live();
    return n != nullptr && n->ActiveInHierarchy();
}

void UISoundActiveElement::PlaySound() {
    if (IsShown()) UISounds::PlaySound("");
}

void UISoundActiveElement::PlayVFXSound() {
    if (IsShown()) UISounds::PlayVFXSound("");
}

void UISoundActiveElement::OnAnimationEvent(const std::string& name) {
    if (name == "PlaySound") {
        PlaySound();
    } else if (name == "PlayVFXSound") {
        PlayVFXSound();
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Components
