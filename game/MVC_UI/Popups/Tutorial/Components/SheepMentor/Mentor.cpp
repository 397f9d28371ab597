/*
 * Drives a mentor's exit animation, text and position, skipping whatever part is absent.
 */
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/Mentor.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor {

// Only fires the trigger; the node stays until SheepMentorView replaces it.
void Mentor::HideMentor() {
    Engine::UI::AnimatorComponent* animator = _animator.Get();
    if (animator != nullptr && animator->Animator() != nullptr) animator->Animator()->SetTrigger(TUTORIAL_OUT_TRIGGER);
}

void Mentor::SetBubbleText(const std::string& text) {
    if (Engine::UI::Text* bubble = _bubbleText.Get()) bubble->SetText(text);
}

// Does nothing until Init has stored the node.
void Mentor::SetMentorPosition(Engine::Scene::Vec2 anchored) {
    if (_rectTransform != nullptr) _rectTransform->SetAnchoredPosition(anchored);
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor
