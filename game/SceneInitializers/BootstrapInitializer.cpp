/*
 * Runs the whole start-up as one coroutine kept in _boot. The loading screen's controller is
 * initialised first, then the service run is started and the other controllers are initialised
 * before that run is awaited. The main scene's load is queued behind the service groups, so it
 * comes last. A failed service run takes the loading screen down and ends up in the task that
 * Completion hands out.
 */
#include "game/SceneInitializers/BootstrapInitializer.h"

#include <exception>
#include <typeinfo>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/Loading/LoadingController.h"
#include "game/Services/SceneLoader/LoadingSequenceStep.h"

namespace QuorvexGames::Ramfold::SceneInitializers {

using Engine::Tasks::Task;
using MVC::Screens::Loading::LoadingController;
using Services::SceneLoader::LoadingSequenceLauncher;
using Services::SceneLoader::LoadingSequenceStep;

BootstrapInitializer::BootstrapInitializer(
    std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker,
    std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::SceneLoader::ISceneLoader> sceneLoader,
    std::shared_ptr<LoadingSequenceLauncher> loadingSequenceLauncher, StartupGroups groups)
    : SceneInitializerBase(std::move(internetChecker), std::move(uiLoader), std::move(sceneLoader),
                           std::move(loadingSequenceLauncher), std::move(groups)),
      _cancellationTokenSource(std::make_unique<Engine::Tasks::CancellationTokenSource>()) {}

BootstrapInitializer::~BootstrapInitializer() = default;

void BootstrapInitializer::Initialize() {
    // Without a running frame loop the frame rate is left alone and the boot starts all the same.
    if (auto* loop = Engine::Loop::FrameLoop::Current()) loop->SetTargetFrameRate(60);
    _boot.emplace(Boot());
}

void BootstrapInitializer::Dispose() {
    // The token goes to the start delay alone: cancelling cuts that wait short, and the queued
    // groups are run afterwards.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
}

Task<void> BootstrapInitializer::Boot() {
    // This copy lives in the coroutine's frame and keeps the UI loader alive across every
    // suspension below.
    const auto ui = _uiLoader;
    for (auto& controller : ui->GetNotInitializedScreens()) {
        // typeid compares the exact type, so a class derived from LoadingController would not
        // match. This controller has to be ready first because RunServiceInitialization shows its
        // screen.
        if (typeid(controller) != typeid(LoadingController)) continue;
        auto init = controller.InitializeAsync();
        co_await std::move(init);
    }
    // Kept without awaiting it yet, so that the controllers below need not wait for the services
    // to end.
    auto services = RunServiceInitialization();
    // Every popup the first screen can open exists before the services have ended.
    for (auto& controller : ui->GetNotInitializedScreens()) {
        auto init = controller.InitializeAsync();
        co_await std::move(init);
    }
    // Awaited, so a failing step stops the boot with its line instead of a loading screen up for ever.
    std::exception_ptr failure;
    try {
        co_await std::move(services);
    } catch (const std::exception& e) {
        DebugManager::WriteError(std::string("Start-up failed: ") + e.what());
        failure = std::current_exception();
    }
    // The exception is stored in the handler and thrown again here, after the loading screen is
    // hidden, so whoever awaits the boot still sees the failure.
    if (failure) {
        ui->HideScreen<LoadingController>();
        std::rethrow_exception(failure);
    }
}

Task<void> BootstrapInitializer::RunServiceInitialization() {
    _uiLoader->HideAllScreens();
    _uiLoader->ShowScreen<LoadingController>("Not_Set");
    QueueGroups();
    const auto sceneLoader = _sceneLoader;
    // The step's lambda holds its own pointer to the scene loader and does not depend on this
    // initializer.
    LoadingSequenceLauncher::Group sceneLoad{LoadingSequenceStep(
        [sceneLoader] { return sceneLoader->LoadSceneAsync(MAIN_SCENE, Engine::Scene::LoadSceneMode::Additive); },
        "BootstrapInitializer", false, true)};
    // Added after QueueGroups, which puts the scene's load behind every service group.
    _loadingSequenceLauncherWrapper.AddSequenceStepsGroup(std::move(sceneLoad));
    try {
        // The groups are queued by now, but none is run before these 1700 ms are over or
        // cancelled.
        auto delay = Engine::Tasks::Delay(START_DELAY_MS, _cancellationTokenSource->Token());
        co_await std::move(delay);
    } catch (const Engine::Tasks::OperationCanceledException&) {
        // A cancelled delay ends normally.
    }
    auto run = _loadingSequenceLauncherWrapper.Run();
    co_await std::move(run);
}

}  // namespace QuorvexGames::Ramfold::SceneInitializers
