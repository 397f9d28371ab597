#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Tasks/Cancellation.h"
#include "game/SceneInitializers/SceneInitializerBase.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncherWrapper.h"

namespace QuorvexGames::Ramfold::SceneInitializers {

// The start-up scene: brings up the loading screen, runs the application-wide
// services' groups behind it and then loads "Main" additively.
class BootstrapInitializer final : public SceneInitializerBase {
public:
    static constexpr int START_DELAY_MS = 1700;
    static constexpr const char* MAIN_SCENE = "Main";

    // groups: the start-up groups in order (the installer builds them from the services).
    BootstrapInitializer(std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker,
                         std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                         std::shared_ptr<Services::SceneLoader::ISceneLoader> sceneLoader,
                         std::shared_ptr<Services::SceneLoader::LoadingSequenceLauncher> loadingSequenceLauncher,
                         StartupGroups groups);
    ~BootstrapInitializer() override;

    // Starts the boot; it runs on by itself (see Completion).
    void Initialize() override;
    void Dispose() override;
    Engine::Tasks::Task<void> RunServiceInitialization() override;

    // The whole boot: the controllers and the service run. Its failure has been logged.
    Engine::Tasks::Task<void>* Completion() { return _boot ? &*_boot : nullptr; }

private:
    Engine::Tasks::Task<void> Boot();

    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
    std::optional<Engine::Tasks::Task<void>> _boot;
};

}  // namespace QuorvexGames::Ramfold::SceneInitializers
