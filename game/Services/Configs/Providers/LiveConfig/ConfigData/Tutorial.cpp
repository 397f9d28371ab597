/*
 * Builds the tutorial steps from the downloaded records and looks them up by id. AcquireData must
 * run first, since the lookup searches only the list it fills.
 */
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Tutorial.h"

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigTutorial.h"

namespace QuorvexGames::Ramfold::Services::Configs {

void Tutorial::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    const auto records = service.GetConfigurationCollection<Providers::LiveConfig::LiveConfigTutorial>();
    if (!records) return;
    for (const auto& record : *records) {
        // Appends without clearing, so a second call on the same object would list the steps
        // twice. Inactive steps are kept too, with their flag.
        _steps.push_back(std::make_shared<const TutorialStep>(
            record->StepId, record->StepName, record->IsActive,
            TutorialMentor(record->MentorId, record->MentorYPos, record->MentorText),
            TutorialHand(record->IsNeedShowHand, record->HandAnimInterval, record->ForceAction)));
    }
}

std::shared_ptr<const ITutorialStep> Tutorial::GetTutorialStepById(int stepId) const {
    // Scans in record order, so the first step wins if two share an id.
    for (const auto& step : _steps) {
        if (step->StepId() == stepId) return step;
    }
    DebugManager::WriteError("There is no tutorial step for step ID=> " + std::to_string(stepId));
    return nullptr;
}

}  // namespace QuorvexGames::Ramfold::Services::Configs
