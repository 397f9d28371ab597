/*
 * Runs the popup that hosts the step panels and supplies those panels with services. The panels
 * are created by the template rather than by the container, so CreateViewAsync injects them by
 * hand as soon as the view is loaded and before it is returned. The model starts at the hide-all
 * id, and InitializeAsync hides every panel once the base setup is done, so no step is showing
 * until one is asked for.
 */
#include "game/MVC_UI/Popups/Tutorial/TutorialController.h"

#include "engine/DI/SignalBus.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial {

TutorialController::TutorialController(Engine::Scene::NodeRef canvasParent,
                                       std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                       std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                                       std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                       std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                                       std::weak_ptr<Engine::DI::DiContainer> container)
    : BasePopupController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                          std::move(userDataEventListener), Services::Analytics::ContextScreen::Tutorial),
      _container(std::move(container)) {}

Engine::Tasks::Task<void> TutorialController::InitializeAsync() {
    auto base = BasePopupController::InitializeAsync();
    co_await std::move(base);
    if (TutorialView* view = View()) view->HideAllTutorialSteps();
}

Engine::Tasks::Task<std::shared_ptr<TutorialModel>> TutorialController::CreateModelAsync() {
    co_return std::make_shared<TutorialModel>(TutorialModel::HIDE_ALL_STEP_ID);
}

Engine::Tasks::Task<TutorialView*> TutorialController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    TutorialView* view = co_await std::move(load);
    if (view == nullptr) co_return nullptr;
    // The container is held weakly, so this controller does not extend its life and the lock can
    // fail. The view is still returned then, but its panels are never constructed and so never
    // load their step records.
    if (const auto container = _container.lock()) {
        InjectPanels(*view, *container);
    } else {
        DebugManager::WriteError("[TutorialController] : no container; the step panels get no services.");
    }
    co_return view;
}

void TutorialController::InjectPanels(TutorialView& view, Engine::DI::DiContainer& container) {
    const auto bus = container.TryResolve<Engine::DI::SignalBus>();
    const auto configs = container.TryResolve<Services::Configs::IConfigService>();
    const auto mentors = container.TryResolve<Components::SheepMentor::MentorTemplateDatabase>();
    const auto audio = container.TryResolve<Services::Audio::IAudioService>();
    const auto user = container.TryResolve<Services::User::IUserService>();
    for (const auto& pair : view.StepControllers()) {
        Step::TutorialStepController* step = pair.StepController.Get();
        if (step == nullptr) continue;
        // Order matters here: the last Construct starts the panel's Initialize at once, so the
        // mentor templates and the base services have to be in place before it.
        if (auto* mentor = step->_sheepMentor.Get()) mentor->Construct(mentors);
        step->BaseComponentController::Construct(audio, _uiLoader, user, _analytics, _userDataEventListener);
        step->Construct(bus, configs);
    }
}

// Finishes only after the current panel's fade-out time has passed, or at once if there is no view
// or current panel. HideAllTutorialSteps, by contrast, returns without waiting.
Engine::Tasks::Task<void> TutorialController::HideCurrentTutorialStep() {
    if (TutorialView* view = View()) {
        auto hide = view->HideCurrentStep();
        co_await std::move(hide);
    }
}

void TutorialController::HideAllTutorialSteps() {
    if (TutorialView* view = View()) view->HideAllTutorialSteps();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial
