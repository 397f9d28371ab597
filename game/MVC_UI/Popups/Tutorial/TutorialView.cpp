/*
 * Switches the overlay between step panels according to the step id in the model. Each update
 * hides every panel, then shows the matching one and gives it a new step model. The shown panel is
 * remembered so that HideCurrentStep can fade it out later without being told its id.
 */
#include "game/MVC_UI/Popups/Tutorial/TutorialView.h"

#include <memory>

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Popups/Tutorial/Step/TutorialStepModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial {

void TutorialView::UpdateView(const TutorialModel& model) {
    HideAllTutorialSteps();
    if (model.StepId() == TutorialModel::HIDE_ALL_STEP_ID) return;
    const Data::TutorialStep* found = nullptr;
    for (const auto& pair : _stepControllers) {
        // The first match wins, so a second panel with the same id is never shown.
        if (pair.StepId == model.StepId()) {
            found = &pair;
            break;
        }
    }
    Step::TutorialStepController* controller = found != nullptr ? found->StepController.Get() : nullptr;
    if (controller == nullptr) {
        DebugManager::WriteError("There is now tutorial step MVP for stepId = " + std::to_string(model.StepId()));
        return;
    }
    _currentStepController = *found;
    ++_shownCount;
    controller->Show("Tutorial");
    auto stepModel = std::make_shared<Step::TutorialStepModel>(model.StepId());
    // Has to be set before SetModel, which may fill the hand straight away and copies this
    // position into the hand's model.
    stepModel->HandEndPosition = model.HandEndPosition;
    controller->SetModel(stepModel);
}

void TutorialView::HideAllTutorialSteps() {
    for (const auto& pair : _stepControllers) {
        if (auto* controller = pair.StepController.Get()) controller->Hide();
    }
}

Engine::Tasks::Task<void> TutorialView::HideCurrentStep() {
    if (!_currentStepController) co_return;
    const auto life = Life();
    // If this keeps 3 and another panel is shown during the wait, the count becomes 4 and the
    // newer panel stays current.
    const unsigned hiding = _shownCount;
    Step::TutorialStepController* controller = _currentStepController->StepController.Get();
    if (controller == nullptr) {
        _currentStepController.reset();
        co_return;
    }
    controller->Hide();
    auto wait = controller->AnimatorWaiter();
    co_await std::move(wait);
    // A panel shown meanwhile is the current one now.
    if (!life.expired() && _shownCount == hiding) _currentStepController.reset();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial
