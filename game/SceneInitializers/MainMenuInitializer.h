#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "game/SceneInitializers/SceneInitializerBase.h"
#include "game/GamePlay/GameFlowProvider/IGameFlowProvider.h"
#include "game/GamePlay/MatchService.h"
#include "game/Services/Purchases/IIAPService.h"
#include "game/Services/Tutorial/ITutorial.h"
#include "game/Services/User/IUserService.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncherWrapper.h"

namespace QuorvexGames::Ramfold::SceneInitializers {

// The main scene: starts its services' groups, initialises every screen and popup
// controller and hands over from the loading screen to the first screen.
class MainMenuInitializer final : public SceneInitializerBase {
public:
    // groups: the scene's start-up groups in order (the installer builds them from the services).
    MainMenuInitializer(std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker,
                        std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                        std::shared_ptr<Services::SceneLoader::ISceneLoader> sceneLoader,
                        std::shared_ptr<Services::SceneLoader::LoadingSequenceLauncher> loadingSequenceLauncher,
                        StartupGroups groups,
                        std::shared_ptr<Services::Purchases::IIAPService> iapService = nullptr,
                        std::shared_ptr<GamePlay::MatchService> matchService = nullptr,
                        std::shared_ptr<Services::User::IUserService> userService = nullptr,
                        std::shared_ptr<Services::Tutorial::ITutorial> tutorial = nullptr);

    void Initialize() override;
    Engine::Tasks::Task<void> RunServiceInitialization() override;

    // The scene's start: services, controllers, first screen. Its failure has been logged.
    Engine::Tasks::Task<void>* Completion() { return _start ? &*_start : nullptr; }

private:
    Engine::Tasks::Task<void> Start();
    void SceneReadyToShow();
    void GameEventReceived(const GamePlay::GameFlow::GameEventPtr& gameEvent);

    std::shared_ptr<Services::Purchases::IIAPService> _iapService;
    std::shared_ptr<GamePlay::MatchService> _matchService;
    std::shared_ptr<Services::User::IUserService> _userService;
    // None until the tutorial exists: then it counts as not available.
    std::shared_ptr<Services::Tutorial::ITutorial> _tutorial;
    Engine::Reactive::Event<GamePlay::GameFlow::GameEventPtr>::Subscription _flowEvents;
    std::optional<Engine::Tasks::Task<void>> _start;
};

}  // namespace QuorvexGames::Ramfold::SceneInitializers
