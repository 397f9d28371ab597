/*
 * Starts the game's services in two stages. The constructor fills the application container, and
 * Run resolves services from it, feeds them to the loading launcher in groups and waits for them
 * all. Only then does it build the main scene's sub-container, whose services go through the same
 * launcher and internet checker as a second batch. Run writes _progress and _stepCount as it goes,
 * and the accessors in the header read them meanwhile. Because Run and its progress callback use
 * the runner through this, the runner has to outlive the task that Run returns.
 */
#include "app/StartupRunner.h"

#include "game/Environment/Environment.h"
#include "game/GamePlay/Match/States/MatchStatesFacade.h"
#include "game/GamePlay/MatchService.h"
#include "game/Installers/EnvironmentInstaller.h"
#include "game/Installers/ProjectInstaller.h"
#include "game/Installers/Scene/MainMenuSceneInstaller.h"
#include "game/Installers/Service/InventoryServiceInstaller.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/DeviceData/IDataService.h"
#include "game/Services/Inventory/IInventory.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/Purchases/IGamingServicesCore.h"
#include "game/Services/Purchases/IIAPService.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncherWrapper.h"
#include "game/Services/SceneLoader/SequenceGroup.h"
#include "game/Services/SheepRegenerator/IItemRegenerator.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/User/IUserService.h"

namespace Ramfold::App {

using namespace QuorvexGames::Ramfold::Services;
namespace Env = QuorvexGames::Ramfold::Environment;
using Engine::DI::DiContainer;
using Group = SceneLoader::LoadingSequenceLauncher::Group;

namespace {
// One start-up step per service, on the main thread or a worker.
Group Steps(const std::vector<std::shared_ptr<IInitialize>>& services, bool onMainThread) {
    // Keeps the order of the list, one SequenceGroup per service. The flag applies to the whole
    // group, so services that need different threads have to go into different groups.
    Group group;
    for (const auto& service : services) group.emplace_back(SceneLoader::SequenceGroup(service, onMainThread));
    return group;
}
}  // namespace

StartupRunner::StartupRunner(std::optional<Env::EnvironmentType> requested)
    : _container(std::make_shared<DiContainer>()) {
    _container->Install<QuorvexGames::Ramfold::Installers::ProjectInstaller>();
    _container->Install<QuorvexGames::Ramfold::Installers::EnvironmentInstaller>(requested);
}

StartupRunner::~StartupRunner() {
    // The scene goes before its parent container. It is null when Run was not called or ended
    // before the main scene was created.
    if (_scene) _scene->Dispose();
    _container->Dispose();
}

void StartupRunner::BindMainScene(DiContainer& s) {
    s.Install<QuorvexGames::Ramfold::Installers::Scene::MainMenuSceneInstaller>();
    s.Install<QuorvexGames::Ramfold::Installers::Service::InventoryServiceInstaller>();
}

Engine::Tasks::Task<void> StartupRunner::Run() {
    auto& c = *_container;
    auto launcher = c.Resolve<SceneLoader::LoadingSequenceLauncher>();
    auto checker = c.Resolve<InternetChecker::IInternetChecker>();
    // Both subscription handles are locals of the coroutine, so they last across the two waits
    // below and cover both batches.
    auto progress = launcher->SequenceLoadingProgress().Subscribe([this](float p) { _progress = p; });
    // Once the network has dropped, the checker counts it usable again only after the player's retry
    // on the no-connection popup. That popup is not in this build, so a network that comes back is
    // retried at once; otherwise a short drop during start-up would keep every waiting step waiting.
    auto retry = checker->InternetStatus().Subscribe([checker](bool) {
        if (checker->IsInternetAvailable() && !checker->IsAvailable()) checker->SetRetryInternetAvailability(true);
    });

    {
        // The block ends this wrapper's life before the main scene makes its own around the same
        // launcher and checker.
        SceneLoader::LoadingSequenceLauncherWrapper wrapper(launcher, checker);
        const std::vector<Group> groups{
            Steps({c.Resolve<Env::Environment>(), checker, c.Resolve<DeviceData::IDataService>(),
                   c.Resolve<AssetLoader::IAssetLoader>()},
                  true),
            // The back-end login and the configuration service start on a worker thread.
            Steps({c.Resolve<LiveOps::ILiveOpsService>(), c.Resolve<Configs::IConfigService>()}, false),
            Steps({c.Resolve<User::IUserService>()}, true),
        };
        for (const auto& g : groups) {
            // Counted before the batch runs: 4 + 2 + 1 = 7 steps here, and 7 + 3 = 10 more for the
            // main scene. StepCount therefore reads 7 during the first batch and 17 in the second.
            _stepCount += static_cast<int>(g.size());
            wrapper.AddSequenceStepsGroup(g);
        }
        auto run = wrapper.Run();
        // If a step fails, Run ends here with that failure, no scene container is created and
        // SceneContainer stays null.
        co_await std::move(run);
    }

    // The main scene.
    _scene = _container->CreateSubContainer();
    // The scene's bindings have to be in place before the Start and Resolve calls that follow.
    BindMainScene(*_scene);
    auto& s = *_scene;
    // The loop is looked up after the first wait, so a frame loop must still be current when the
    // coroutine resumes here.
    s.Start(Engine::Loop::FrameLoop::Current());
    SceneLoader::LoadingSequenceLauncherWrapper wrapper(launcher, checker);
    const std::vector<Group> groups{
        Steps({s.Resolve<Purchases::IGamingServicesCore>(), s.Resolve<QuorvexGames::Ramfold::GamePlay::MatchService>(),
               s.Resolve<Purchases::IIAPService>(), s.Resolve<Inventory::IInventory>(),
               s.Resolve<Timer::ITimerService>(), s.Resolve<SheepRegenerator::IItemRegenerator>(),
               s.Resolve<LevelStars::ILevelService>()},
              true),
        Steps({s.Resolve<Boosters::IBoosterService>(), s.Resolve<Rewards::IRewardService>(),
               s.Resolve<QuorvexGames::Ramfold::GamePlay::MatchStates::MatchStatesFacade>()},
              false),
    };
    for (const auto& g : groups) {
        _stepCount += static_cast<int>(g.size());
        wrapper.AddSequenceStepsGroup(g);
    }
    auto run = wrapper.Run();
    // Granting starts only after this wait. If a scene step fails, StartGranting is not reached.
    co_await std::move(run);
    // The reward service has started: paid purchases nobody granted yet can be granted now.
    s.Resolve<Purchases::IIAPService>()->StartGranting();
}

}  // namespace Ramfold::App
