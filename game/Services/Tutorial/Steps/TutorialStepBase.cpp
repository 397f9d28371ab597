#include "game/Services/Tutorial/Steps/TutorialStepBase.h"

#include <string>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/UILoader/IUILoader.h"

namespace QuorvexGames::Ramfold::Services::Tutorial::Steps {

TutorialStepBase::TutorialStepBase(std::shared_ptr<UILoader::IUILoader> uiLoader) : _uiLoader(std::move(uiLoader)) {}

void TutorialStepBase::Dispose() {
    _cancellationTokenSource.Cancel();
    _onFinish = nullptr;
    _onStepStarted = nullptr;
}

Engine::Tasks::Task<void> TutorialStepBase::FinishStep() {
    PlayFinishedEvent();
    return Engine::Tasks::CompletedTask();
}

void TutorialStepBase::PlayFinishedEvent() {
    auto onFinish = std::move(_onFinish);
    _onFinish = nullptr;
    if (onFinish) onFinish();
}

void TutorialStepBase::PlayOnStepStartedEvent() {
    DebugManager::WriteLog("Tutorial step animation finished for step => " + std::string(ClassName()));
    auto onStepStarted = std::move(_onStepStarted);
    _onStepStarted = nullptr;
    if (onStepStarted) onStepStarted(StepId());
}

}  // namespace QuorvexGames::Ramfold::Services::Tutorial::Steps
