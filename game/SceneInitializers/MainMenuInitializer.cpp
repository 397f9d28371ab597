#include "game/SceneInitializers/MainMenuInitializer.h"

#include <exception>

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/Loading/LoadingController.h"

namespace QuorvexGames::Ramfold::SceneInitializers {

using Engine::Tasks::Task;
using Services::SceneLoader::LoadingSequenceLauncher;

MainMenuInitializer::MainMenuInitializer(
    std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker,
    std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::SceneLoader::ISceneLoader> sceneLoader,
    std::shared_ptr<LoadingSequenceLauncher> loadingSequenceLauncher, StartupGroups groups,
    std::shared_ptr<Services::Purchases::IIAPService> iapService)
    : SceneInitializerBase(std::move(internetChecker), std::move(uiLoader), std::move(sceneLoader),
                           std::move(loadingSequenceLauncher), std::move(groups)),
      _iapService(std::move(iapService)) {}

void MainMenuInitializer::Initialize() { _start.emplace(Start()); }

Task<void> MainMenuInitializer::Start() {
    std::exception_ptr failure;
    try {
        auto services = RunServiceInitialization();
        co_await std::move(services);
    } catch (const std::exception& e) {
        // No controller starts and no first screen shows; the line says why.
        DebugManager::WriteError(std::string("Start-up failed: ") + e.what());
        failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    // The reward service has started: paid purchases nobody granted yet can be granted now.
    if (_iapService) _iapService->StartGranting();
    const auto ui = _uiLoader;
    // The first screen's controllers first, then the rest in their order; the first screen
    // shows right after the versus screen's controller, so the later popups start behind it.
    for (auto& controller : ui->GetNotInitializedScreens()) {
        const auto name = controller.ClassName();
        if (name != "MainMenuController" && name != "GameScreenController" && name != "TutorialController") continue;
        auto init = controller.InitializeAsync();
        co_await std::move(init);
    }
    bool shown = false;
    for (auto& controller : ui->GetNotInitializedScreens()) {
        auto init = controller.InitializeAsync();
        co_await std::move(init);
        if (!shown && controller.ClassName() == "VSScreenController") {
            shown = true;
            SceneReadyToShow();
        }
    }
    // Without a versus screen the first screen shows once every controller has started.
    if (!shown) SceneReadyToShow();
}

Task<void> MainMenuInitializer::RunServiceInitialization() {
    QueueGroups();
    auto run = _loadingSequenceLauncherWrapper.Run();
    co_await std::move(run);
}

void MainMenuInitializer::SceneReadyToShow() {
    // The main menu (and the tutorial's first match) are not built yet: the loading screen goes and the
    // missing screen is named, as the UI loader names any screen it does not have.
    _uiLoader->HideAllScreens();
    DebugManager::WriteError(
        "There is no screen typeof = QuorvexGames.Ramfold.MVC.Screens.MainMenu.MainMenuController. "
        "You need to create it for current scene");
}

}  // namespace QuorvexGames::Ramfold::SceneInitializers
