/*
 * Starts the mentor component and hands its view the template database once the asynchronous
 * set-up is done.
 */
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/SheepMentorController.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor {

void SheepMentorController::Construct(std::shared_ptr<const MentorTemplateDatabase> mentorTemplateData) {
    // Stored before Initialize starts, since the coroutine reads it later.
    _mentorTemplateData = std::move(mentorTemplateData);
    Engine::Tasks::Forget(Initialize());
}

Engine::Tasks::Task<void> SheepMentorController::Initialize() {
    const auto life = Life();
    auto base = InitializeAsync();
    co_await std::move(base);
    // The controller may have been destroyed during the wait, and View() must not be reached then.
    if (life.expired()) co_return;
    if (SheepMentorView* view = View()) view->SetMentorTemplateData(_mentorTemplateData);
}

Engine::Tasks::Task<std::shared_ptr<SheepMentorModel>> SheepMentorController::CreateModelAsync() {
    co_return std::make_shared<SheepMentorModel>();
}

// Without a view the call has no effect.
void SheepMentorController::HideMentor() {
    if (SheepMentorView* view = View()) view->HideMentor();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::SheepMentor
