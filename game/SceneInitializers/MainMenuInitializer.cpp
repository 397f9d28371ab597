/*
 * Starts the scene in a fixed order: services, then purchase granting, then the controllers in two
 * passes, then the first screen. That screen is the main menu, or for a new player the first
 * tutorial match. In the tutorial case the loading screen stays up while _flowEvents listens to
 * the flow provider's event bus, and the game screen replaces it once the provider reports that
 * its preparation has finished. A failure of the services ends the start before any of the later
 * stages.
 */
#include "game/SceneInitializers/MainMenuInitializer.h"

#include <exception>

#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/GamePlay/GameFlowProvider/TutorialGameFlowProvider.h"
#include "game/MVC_UI/Screens/Game/GameScreenController.h"
#include "game/MVC_UI/Screens/Loading/LoadingController.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuController.h"

namespace QuorvexGames::Ramfold::SceneInitializers {

using Engine::Tasks::Task;
using Services::SceneLoader::LoadingSequenceLauncher;

// The last four services may be null. Each is tested before use, and without a match service or a
// tutorial the scene opens on the main menu.
MainMenuInitializer::MainMenuInitializer(
    std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker,
    std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::SceneLoader::ISceneLoader> sceneLoader,
    std::shared_ptr<LoadingSequenceLauncher> loadingSequenceLauncher, StartupGroups groups,
    std::shared_ptr<Services::Purchases::IIAPService> iapService, std::shared_ptr<GamePlay::MatchService> matchService,
    std::shared_ptr<Services::User::IUserService> userService, std::shared_ptr<Services::Tutorial::ITutorial> tutorial)
    : SceneInitializerBase(std::move(internetChecker), std::move(uiLoader), std::move(sceneLoader),
                           std::move(loadingSequenceLauncher), std::move(groups)),
      _iapService(std::move(iapService)),
      _matchService(std::move(matchService)),
      _userService(std::move(userService)),
      _tutorial(std::move(tutorial)) {}

// The task is stored because Completion returns a pointer to it; before this call Completion
// returns null.
void MainMenuInitializer::Initialize() { _start.emplace(Start()); }

Task<void> MainMenuInitializer::Start() {
    std::exception_ptr failure;
    try {
        auto services = RunServiceInitialization();
        co_await std::move(services);
    } catch (const std::exception& e) {
        // No controller starts and no first screen shows; the line says why.
        DebugManager::WriteError(std::string("Start-up failed: ") + e.what());
        // Kept so that it can be thrown again outside the handler and reach whoever awaits
        // Completion.
        failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    // The reward service has started: paid purchases nobody granted yet can be granted now.
    if (_iapService) _iapService->StartGranting();
    const auto ui = _uiLoader;
    // The first screen's controllers first, then the rest in their order; the first screen
    // shows right after the versus screen's controller, so the later popups start behind it.
    for (auto& controller : ui->GetNotInitializedScreens()) {
        // Controllers are picked by name but started in the loader's order, not in the order of
        // this condition. One that isn't named here is left to the second pass.
        const auto name = controller.ClassName();
        if (name != "MainMenuController" && name != "GameScreenController" && name != "TutorialController") continue;
        auto init = controller.InitializeAsync();
        co_await std::move(init);
    }
    bool shown = false;
    // The loader is asked again, so this pass works on what the first one left. If the versus
    // screen's controller is the third of five, the first screen shows after the third and the
    // last two start behind it.
    for (auto& controller : ui->GetNotInitializedScreens()) {
        auto init = controller.InitializeAsync();
        co_await std::move(init);
        // The flag lets SceneReadyToShow run once only; a second run would count another played
        // game and subscribe to the flow again.
        if (!shown && controller.ClassName() == "VSScreenController") {
            shown = true;
            SceneReadyToShow();
        }
    }
    // Without a versus screen the first screen shows once every controller has started.
    if (!shown) SceneReadyToShow();
}

Task<void> MainMenuInitializer::RunServiceInitialization() {
    // QueueGroups empties the waiting list, so the groups have to be handed over before Run and a
    // second call of this method would add none.
    QueueGroups();
    auto run = _loadingSequenceLauncherWrapper.Run();
    co_await std::move(run);
}

void MainMenuInitializer::SceneReadyToShow() {
    // Without a tutorial both values are false, and "not available" alone then leads to the main
    // menu.
    const bool firstPartFinished = _tutorial && _tutorial->IsGameplayTutorialFirstPartFinished();
    const bool available = _tutorial && _tutorial->IsTutorialAvailable();
    DebugManager::WriteLog(std::string("MainMenuInitializer => SceneReadyToShow() ::") +
                           " _tutorial.IsGameplayTutorialFinished() = " + (firstPartFinished ? "True" : "False") +
                           " :: " + "_tutorial.IsTutorialAvailable() = " + (available ? "True" : "False"));
    // The match service chose its flow before the tutorial had started: choose again.
    if (_matchService) _matchService->ChooseFlowProvider();
    const auto provider = _matchService ? _matchService->FlowProvider() : nullptr;
    // A null provider gives a null cast, so it counts as no tutorial flow and is never
    // dereferenced further down.
    const bool tutorialFlow = dynamic_cast<GamePlay::GameFlow::TutorialGameFlowProvider*>(provider.get()) != nullptr;
    // The tutorial match needs all three: its first part unfinished, the tutorial available and
    // the tutorial flow chosen. With false, true and true this test fails and the match starts;
    // any other combination opens the menu.
    if (firstPartFinished || !available || !tutorialFlow) {
        _uiLoader->HideAllScreens();
        _uiLoader->ShowScreen<MVC::Screens::MainMenu::MainMenuController>("Loading_Screen");
        return;
    }
    // A new player: the first tutorial match starts at once.
    _flowEvents = provider->EventBus().Subscribe([this](const GamePlay::GameFlow::GameEventPtr& e) { GameEventReceived(e); });
    if (_userService) {
        if (const auto data = _userService->GetData()) {
            // The match is counted when it starts, not when it ends: a profile with 0 played games
            // has 1 from here on.
            const auto played = data->Profile()->TotalPlayedGames();
            played->SetValue(played->Value() + 1);
        }
    }
    // The callback holds the match service itself, so it works without this initializer. The
    // pointer can't be null here, since the provider came from it.
    const auto match = _matchService;
    // Comes after the subscription, so that events raised from this call on reach
    // GameEventReceived.
    provider->SetGameData(nullptr, [match] { match->CreateProperties(); });
}

void MainMenuInitializer::GameEventReceived(const GamePlay::GameFlow::GameEventPtr& gameEvent) {
    namespace Flow = GamePlay::GameFlow;
    // Null events are dropped, and so are events of any type other than the two handled below.
    if (!gameEvent) return;
    if (Flow::As<Flow::SetPlayer>(gameEvent) != nullptr) {
        // Preparing the game screen is not awaited: the handler returns while that may still be
        // going on.
        Engine::Tasks::Forget(_uiLoader->PrepareScreen<MVC::Screens::Game::GameScreenController>());
        return;
    }
    if (Flow::As<Flow::PrepareStartFinished>(gameEvent) != nullptr) {
        // The subscription ends with the event it was waiting for, so the switch of screens
        // happens once.
        _flowEvents.Dispose();
        _uiLoader->HideScreen<MVC::Screens::Loading::LoadingController>();
        _uiLoader->HideScreen<MVC::Screens::MainMenu::MainMenuController>();
        _uiLoader->ShowScreen<MVC::Screens::Game::GameScreenController>("Loading_Screen");
    }
}

}  // namespace QuorvexGames::Ramfold::SceneInitializers
