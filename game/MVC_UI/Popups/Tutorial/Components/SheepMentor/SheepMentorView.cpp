/*
 * Rebuilds the mentor from its template for each model it receives, rather than altering the
 * existing one.
 */
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/SheepMentorView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor {

void SheepMentorView::UpdateView(const SheepMentorModel& model) {
    // Without the database the update is skipped and the current mentor stays.
    if (!_mentorTemplateData) return;
    if (Mentor* previous = _mentor.Get()) previous->GetNode().Destroy();
    // Cleared at once, so the early returns below leave no reference to the destroyed mentor.
    _mentor = nullptr;
    if (model.MentorId() == SheepMentorModel::NO_MENTOR_ID) return;
    Engine::Scene::Node* parent = _mentorParent.Get();
    if (parent == nullptr) parent = &GetNode();
    const std::string key = _mentorTemplateData->GetMentorTemplateById(model.MentorId());
    if (key.empty()) return;
    Engine::Scene::Node* made = _mentorTemplateData->Instantiate(key, *parent);
    if (made == nullptr) return;
    Mentor* mentor = made->GetComponent<Mentor>();
    // A template whose root lacks the component still works, though with no animator or bubble
    // bound.
    if (mentor == nullptr) mentor = &made->AddComponent<Mentor>();
    // Must precede SetMentorPosition, which needs the stored node.
    mentor->Init();
    mentor->SetBubbleText(model.BubbleText());
    mentor->SetMentorPosition({0.0F, model.MentorYPos()});
    _mentor = mentor;
}

void SheepMentorView::HideMentor() {
    if (Mentor* mentor = _mentor.Get()) mentor->HideMentor();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor
