#pragma once

#include "engine/Scene/Node.h"
#include "game/MVC_UI/Popups/Tutorial/Step/TutorialStepController.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Data {

// The panel of one step id.
struct TutorialStep {
    int StepId = 0;
    Engine::Scene::ComponentRef<Step::TutorialStepController> StepController;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Data
