/*
 * Carries a tutorial step from opening its view to finishing. OpenTutorialView shows the popup and
 * reports the start; FinishStep hides the popup and then reports the finish. Both reports empty
 * their callback list as they run it, so a callback is heard once and must be registered again for
 * a later run.
 */
#include "game/Services/Tutorial/Steps/TutorialStepBase.h"

#include <string>

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialController.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialModel.h"
#include "game/Services/UILoader/IUILoader.h"

namespace QuorvexGames::Ramfold::Services::Tutorial::Steps {

using MVC::Popups::Tutorial::TutorialController;
using MVC::Popups::Tutorial::TutorialModel;

TutorialStepBase::TutorialStepBase(std::shared_ptr<UILoader::IUILoader> uiLoader) : _uiLoader(std::move(uiLoader)) {}

// Pending callbacks are dropped without being called.
void TutorialStepBase::Dispose() {
    _cancellationTokenSource.Cancel();
    _onFinish.Take();
    _onStepStarted.Take();
}

// Replaces every finish callback, including those added through SubscribeOnFinish; use that method
// to listen alongside others.
void TutorialStepBase::SetOnFinishEvent(std::function<void()> onFinish) {
    _onFinish.Take();
    _onFinish.Add(std::move(onFinish));
}

void TutorialStepBase::SetOnStepStartedEvent(std::function<void(int)> onStepStarted) {
    _onStepStarted.Take();
    _onStepStarted.Add(std::move(onStepStarted));
}

TutorialStepBase::Token TutorialStepBase::SubscribeOnFinish(std::function<void()> onFinish) {
    return _onFinish.Add(std::move(onFinish));
}

void TutorialStepBase::UnsubscribeOnFinish(Token token) { _onFinish.Remove(token); }

TutorialStepBase::Token TutorialStepBase::SubscribeOnStepStarted(std::function<void(int)> onStepStarted) {
    return _onStepStarted.Add(std::move(onStepStarted));
}

void TutorialStepBase::UnsubscribeOnStepStarted(Token token) { _onStepStarted.Remove(token); }

// The finish callbacks run only after the popup has hidden the step. The step must stay alive
// across the wait, since its members are used afterwards; if it is disposed meanwhile, the list is
// empty and nothing is called.
Engine::Tasks::Task<void> TutorialStepBase::FinishStep() {
    auto* popup = _uiLoader ? _uiLoader->GetPopup<TutorialController>() : nullptr;
    if (popup == nullptr) {
        // The main scene always has the popup; without it the request stays with the step.
        DebugManager::WriteError("There is no tutorial popup; " + std::string(ClassName()) + " keeps its finish callback.",
                                 "[Tutorial]");
        co_return;
    }
    auto hide = popup->HideCurrentTutorialStep();
    co_await std::move(hide);
    PlayFinishedEvent();
}

void TutorialStepBase::PlayFinishedEvent() {
    // The list is taken before the first call, so a callback that registers another one does not
    // disturb this loop; the new one waits for the next finish.
    for (auto& [token, callback] : _onFinish.Take()) callback();
}

void TutorialStepBase::PlayOnStepStartedEvent() {
    DebugManager::WriteLog("Tutorial step animation finished for step => " + std::string(ClassName()));
    const int stepId = StepId();
    for (auto& [token, callback] : _onStepStarted.Take()) callback(stepId);
}

void TutorialStepBase::OpenTutorialView(std::shared_ptr<TutorialModel> model, const std::string& source) {
    // Ends work still tied to the previous opening, then takes a new source so that this opening
    // does not begin already cancelled.
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource = Engine::Tasks::CancellationTokenSource();
    if (_uiLoader) {
        if (auto* popup = _uiLoader->ShowPopup<TutorialController>(source)) {
            popup->SetModel(std::move(model));
        } else {
            DebugManager::WriteError("There is no tutorial popup to show " + source + " in.", "[Tutorial]");
        }
    }
    // Raised even when no popup could be shown, so listeners waiting for the start are not left
    // hanging.
    PlayOnStepStartedEvent();
}

std::shared_ptr<TutorialModel> TutorialStepBase::CreateModel() const { return std::make_shared<TutorialModel>(StepId()); }

// The class name is also the source passed to ShowPopup, so changing what ClassName returns
// changes what is requested there.
void TutorialStepBase::OpenOwnPanel() { OpenTutorialView(CreateModel(), std::string(ClassName())); }

}  // namespace QuorvexGames::Ramfold::Services::Tutorial::Steps
