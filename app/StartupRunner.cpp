#include "app/StartupRunner.h"

#include "engine/Assets/AssetSystem.h"
#include "engine/Net/SimulatedNetwork.h"
#include "engine/Sdk/LiveOps/EmbeddedLiveOpsSdk.h"
#include "engine/Sdk/LiveOps/LiveOpsSettings.h"
#include "engine/Storage/Storage.h"
#include "game/Environment/Environment.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "game/Services/DeviceData/IDataService.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/InternetChecker/InternetChecker.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/LiveOps/LiveOpsService.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncherWrapper.h"
#include "game/Services/SceneLoader/SequenceGroup.h"

namespace Ramfold::App {

using namespace QuorvexGames::Ramfold::Services;

StartupRunner::StartupRunner(std::optional<QuorvexGames::Ramfold::Environment::EnvironmentType> requested)
    : _container(std::make_shared<Engine::DI::DiContainer>()) {
    namespace Env = QuorvexGames::Ramfold::Environment;
    auto& c = *_container;
    c.Bind<Env::Environment>().To<Env::Environment>([requested](Engine::DI::DiContainer&) {
        return std::make_shared<Env::Environment>(requested, requested == Env::EnvironmentType::Dev);
    });
    c.Bind<InternetChecker::IInternetChecker, InternetChecker::InternetChecker>()
        .To<InternetChecker::InternetChecker>();
    c.Bind<DeviceData::IDataService, DeviceData::DeviceDataService>().To<DeviceData::DeviceDataService>();
    c.Bind<Engine::Assets::AssetSystem>().To<Engine::Assets::AssetSystem>();
    c.Bind<AssetLoader::IAssetLoader, AssetLoader::AssetLoader>().To<AssetLoader::AssetLoader>(
        [](Engine::DI::DiContainer& di) {
            return std::make_shared<AssetLoader::AssetLoader>(di.Resolve<Engine::Assets::AssetSystem>());
        });
    // The embedded back end answers only while the (simulated) network is up.
    c.Bind<Engine::Sdk::LiveOps::ILiveOpsSdk>().To<Engine::Sdk::LiveOps::EmbeddedLiveOpsSdk>([](Engine::DI::DiContainer&) {
        return Engine::Sdk::LiveOps::EmbeddedLiveOpsSdk::FromContent(Engine::Storage::DataDir(), [] {
            return !Engine::Net::IsUsingSimulatedNetwork() || Engine::Net::SimulatedNetwork::IsOnline();
        });
    });
    c.Bind<LiveOps::ILiveOpsService, LiveOps::LiveOpsService>().To<LiveOps::LiveOpsService>(
        [](Engine::DI::DiContainer& di) {
            return std::make_shared<LiveOps::LiveOpsService>(
                di.Resolve<DeviceData::IDataService>(), di.Resolve<InternetChecker::IInternetChecker>(),
                di.Resolve<Engine::Sdk::LiveOps::ILiveOpsSdk>(),
                Engine::Sdk::LiveOps::LoadGameSecrets(Engine::Sdk::LiveOps::ContentDir()),
                [] {
                    namespace Env = QuorvexGames::Ramfold::Environment;
                    return Env::Environment::EnvironmentType() == Env::EnvironmentType::Prod;
                });
        });
    c.Bind<SceneLoader::LoadingSequenceLauncher>().To<SceneLoader::LoadingSequenceLauncher>();
}

StartupRunner::~StartupRunner() { _container->Dispose(); }

Engine::Tasks::Task<void> StartupRunner::Run() {
    auto& c = *_container;
    auto launcher = c.Resolve<SceneLoader::LoadingSequenceLauncher>();
    auto checker = c.Resolve<InternetChecker::IInternetChecker>();
    auto progress = launcher->SequenceLoadingProgress().Subscribe([this](float p) { _progress = p; });

    SceneLoader::LoadingSequenceLauncherWrapper wrapper(launcher, checker);
    const std::vector<std::shared_ptr<IInitialize>> group0{
        c.Resolve<QuorvexGames::Ramfold::Environment::Environment>(),
        checker,
        c.Resolve<DeviceData::IDataService>(),
        c.Resolve<AssetLoader::IAssetLoader>(),
    };
    SceneLoader::LoadingSequenceLauncher::Group steps;
    for (const auto& service : group0) steps.emplace_back(SceneLoader::SequenceGroup(service, true));
    _stepCount = static_cast<int>(steps.size());
    wrapper.AddSequenceStepsGroup(std::move(steps));

    // The back-end login starts on a worker thread.
    SceneLoader::LoadingSequenceLauncher::Group group1;
    group1.emplace_back(SceneLoader::SequenceGroup(c.Resolve<LiveOps::ILiveOpsService>(), false));
    _stepCount += static_cast<int>(group1.size());
    wrapper.AddSequenceStepsGroup(std::move(group1));

    auto run = wrapper.Run();
    co_await std::move(run);
}

}  // namespace Ramfold::App
