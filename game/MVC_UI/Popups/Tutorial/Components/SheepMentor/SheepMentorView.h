/*
 * Declares the view that turns a mentor model into a scene node, using a database supplied
 * separately from the model.
 */
#pragma once

#include <memory>

#include "engine/Scene/Node.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/Mentor.h"
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/MentorTemplateDatabase.h"
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/SheepMentorModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor {

// Holds at most one mentor, made from its template on each new model.
class SheepMentorView : public BaseUIView<SheepMentorModel> {
public:
    void UpdateView(const SheepMentorModel& model) override;
    void HideMentor();
    // Only stores the database and builds nothing; a mentor appears with the next UpdateView.
    void SetMentorTemplateData(std::shared_ptr<const MentorTemplateDatabase> data) { _mentorTemplateData = std::move(data); }
    // Null before the first mentor, after a model without one, or when the template could not be
    // built.
    Mentor* CurrentMentor() const { return _mentor.Get(); }

    // Set by the template.
    Engine::Scene::NodeRef _mentorParent;

private:
    std::shared_ptr<const MentorTemplateDatabase> _mentorTemplateData;
    // HideMentor leaves this set; UpdateView replaces it.
    Engine::Scene::ComponentRef<Mentor> _mentor;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor
