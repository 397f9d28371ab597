#pragma once

#include <optional>
#include <vector>

#include "engine/Tasks/Task.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/Tutorial/Data/TutorialStep.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial {

// The tutorial overlay: one panel per step id, at most one of them shown.
class TutorialView : public BaseUIView<TutorialModel> {
public:
    void UpdateView(const TutorialModel& model) override;
    void HideAllTutorialSteps();
    // Fades the current panel out; ends once the fade-out has played.
    Engine::Tasks::Task<void> HideCurrentStep();

    const std::vector<Data::TutorialStep>& StepControllers() const { return _stepControllers; }
    // Set by the template.
    std::vector<Data::TutorialStep> _stepControllers;

private:
    std::optional<Data::TutorialStep> _currentStepController;
    // Counts the panels shown, so a hide that ends late forgets only its own.
    unsigned _shownCount = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial
