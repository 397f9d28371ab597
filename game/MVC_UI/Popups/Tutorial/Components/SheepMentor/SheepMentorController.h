/*
 * Joins the mentor's model and view in one controller, which takes the template database through
 * its own Construct and passes it to the view when initialisation ends.
 */
#pragma once

#include <memory>

#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/SheepMentorModel.h"
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/SheepMentorView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor {

class SheepMentorController : public BaseComponentController<SheepMentorModel, SheepMentorView> {
public:
    using BaseComponentController::Construct;
    // Starts the initialisation, not awaited.
    void Construct(std::shared_ptr<const MentorTemplateDatabase> mentorTemplateData);
    void HideMentor();

protected:
    // Supplies a model with no mentor chosen, so nothing is shown at first.
    Engine::Tasks::Task<std::shared_ptr<SheepMentorModel>> CreateModelAsync() override;

private:
    Engine::Tasks::Task<void> Initialize();

    // Held here because the database arrives before the view is ready for it.
    std::shared_ptr<const MentorTemplateDatabase> _mentorTemplateData;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor
