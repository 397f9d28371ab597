/*
 * Binds the start-up scene's initializer through a factory that gathers services into ordered
 * groups. When the initializer is asked for, the factory resolves those services, wraps them in
 * sequence groups and passes the groups on with the internet checker, the UI loader, the scene
 * loader and the sequence launcher. None of these services is bound here, so the container must
 * already be able to supply them.
 */
#include "game/Installers/Scene/BootstrapSceneInstaller.h"

#include "game/Environment/Environment.h"
#include "game/SceneInitializers/BootstrapInitializer.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/DeviceData/IDataService.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

using namespace QuorvexGames::Ramfold::Services;
using Engine::DI::DiContainer;
using SceneLoader::SequenceGroup;

void BootstrapSceneInstaller::InstallBindings(DiContainer& container) {
    container.Bind<SceneInitializers::BootstrapInitializer>().To<SceneInitializers::BootstrapInitializer>(
        [](DiContainer& di) {
            // One checker serves twice, in the first group and as the initializer's own argument.
            // Inside the braces below the resolves run left to right, so services not yet made are
            // created in the listed order.
            const auto checker = di.Resolve<InternetChecker::IInternetChecker>();
            // The live-ops login and the configuration start on a worker thread.
            SceneInitializers::StartupGroups groups{
                {SequenceGroup(di.Resolve<Environment::Environment>(), true), SequenceGroup(checker, true),
                 SequenceGroup(di.Resolve<DeviceData::IDataService>(), true),
                 SequenceGroup(di.Resolve<AssetLoader::IAssetLoader>(), true)},
                {SequenceGroup(di.Resolve<LiveOps::ILiveOpsService>(), false),
                 SequenceGroup(di.Resolve<Configs::IConfigService>(), false)},
                {SequenceGroup(di.Resolve<Analytics::IAnalytics>(), true),
                 SequenceGroup(di.Resolve<User::IUserService>(), true)},
                {SequenceGroup(di.Resolve<Audio::IAudioService>(), true)},
            };
            return std::make_shared<SceneInitializers::BootstrapInitializer>(
                checker, di.Resolve<UILoader::IUILoader>(), di.Resolve<SceneLoader::ISceneLoader>(),
                di.Resolve<SceneLoader::LoadingSequenceLauncher>(), std::move(groups));
        });
}

}  // namespace QuorvexGames::Ramfold::Installers::Scene
