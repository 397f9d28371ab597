#include "game/Installers/ProjectInstaller.h"

#include "engine/Assets/AssetSystem.h"
#include "engine/DI/SignalBus.h"
#include "engine/Net/SimulatedNetwork.h"
#include "engine/Sdk/LiveOps/EmbeddedLiveOpsSdk.h"
#include "engine/Sdk/LiveOps/LiveOpsSettings.h"
#include "engine/Storage/Storage.h"
#include "game/Environment/Environment.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "game/Services/Configs/ConfigurationService.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "game/Services/InternetChecker/InternetChecker.h"
#include "game/Services/LiveOps/LiveOpsService.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "game/Services/UILoader/UILoader.h"
#include "game/Services/User/UserService.h"
#include "game/Signals/BlockerAppSignal.h"

namespace QuorvexGames::Ramfold::Installers {

using namespace QuorvexGames::Ramfold::Services;
using Engine::DI::DiContainer;
namespace Env = QuorvexGames::Ramfold::Environment;

void ProjectInstaller::InstallBindings(DiContainer& container) {
    container.InstallSignalBus();
    BindServices(container);
    BindSignals(container);
    InitUIViews(container);
}

void ProjectInstaller::BindServices(DiContainer& c) {
    // Internet checker.
    c.Bind<InternetChecker::IInternetChecker, InternetChecker::InternetChecker>()
        .To<InternetChecker::InternetChecker>();
    // Asset loader.
    c.Bind<Engine::Assets::AssetSystem>().To<Engine::Assets::AssetSystem>();
    c.Bind<AssetLoader::IAssetLoader, AssetLoader::AssetLoader>().To<AssetLoader::AssetLoader>([](DiContainer& di) {
        return std::make_shared<AssetLoader::AssetLoader>(di.Resolve<Engine::Assets::AssetSystem>());
    });
    // Audio service: bound here once it is a start-up service; the sound output is bound by the app.
    // Device data store.
    c.Bind<DeviceData::IDataService, DeviceData::DeviceDataService>().To<DeviceData::DeviceDataService>();
    // Configuration service, with the live-ops client and its SDK it reads from.
    // The embedded back end answers only while the (simulated) network is up.
    c.Bind<Engine::Sdk::LiveOps::ILiveOpsSdk>().To<Engine::Sdk::LiveOps::EmbeddedLiveOpsSdk>([](DiContainer&) {
        return Engine::Sdk::LiveOps::EmbeddedLiveOpsSdk::FromContent(Engine::Storage::DataDir(), [] {
            return !Engine::Net::IsUsingSimulatedNetwork() || Engine::Net::SimulatedNetwork::IsOnline();
        });
    });
    c.Bind<Configs::IConfigService, Configs::ConfigurationService>().To<Configs::ConfigurationService>(
        [](DiContainer& di) {
            return std::make_shared<Configs::ConfigurationService>(di.Resolve<AssetLoader::IAssetLoader>(),
                                                                   di.Resolve<LiveOps::ILiveOpsService>(),
                                                                   di.Resolve<Engine::DI::SignalBus>());
        });
    c.Bind<LiveOps::ILiveOpsService, LiveOps::LiveOpsService>().To<LiveOps::LiveOpsService>([](DiContainer& di) {
        return std::make_shared<LiveOps::LiveOpsService>(
            di.Resolve<DeviceData::IDataService>(), di.Resolve<InternetChecker::IInternetChecker>(),
            di.Resolve<Engine::Sdk::LiveOps::ILiveOpsSdk>(),
            Engine::Sdk::LiveOps::LoadGameSecrets(Engine::Sdk::LiveOps::ContentDir()),
            [] { return Env::Environment::EnvironmentType() == Env::EnvironmentType::Prod; });
    });
    c.Bind<User::IUserService, User::UserService>().To<User::UserService>([](DiContainer& di) {
        return std::make_shared<User::UserService>(di.Resolve<DeviceData::IDataService>(),
                                                   di.Resolve<Configs::IConfigService>(),
                                                   di.Resolve<LiveOps::ILiveOpsService>());
    });
    // Scene services: the launcher of the start-up groups (the scene loader joins it with the engine's scenes).
    c.Bind<SceneLoader::LoadingSequenceLauncher>().To<SceneLoader::LoadingSequenceLauncher>();
    // UI loader: every screen and popup registers with it; the popups of this container outlive scene loads.
    c.Bind<UILoader::IUILoader, UILoader::UILoader>().To<UILoader::UILoader>();
    // Analytics facade: bound here once it exists.
    // The level service and the user-data event listener stay in the main scene for now: the level
    // service raises the main menu's block signal, which only the main scene declares.
}

void ProjectInstaller::BindSignals(DiContainer& c) { c.DeclareSignal<Signals::BlockerAppSignal>(); }

void ProjectInstaller::InitUIViews(DiContainer&) {
    // The camera and overlay canvases ("UI/UICanvasCamera", "UI/UICanvasOverlay") and, in this order,
    // the application-wide controllers: BlockerController, NoInternetController (the no-connection
    // popup's issue binds it here) and DefaultDialogController on the overlay canvas, then
    // LoadingController on the camera canvas. Their order is the UI loader's registration order.
}

}  // namespace QuorvexGames::Ramfold::Installers
