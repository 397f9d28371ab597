#include "game/Installers/ProjectInstaller.h"

#include "engine/Assets/AssetSystem.h"
#include "engine/Audio/IAudioBackend.h"
#include "engine/DI/SignalBus.h"
#include "engine/Net/SimulatedNetwork.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Sdk/LiveOps/EmbeddedLiveOpsSdk.h"
#include "engine/Sdk/LiveOps/LiveOpsSettings.h"
#include "engine/Storage/Storage.h"
#include "game/CoreUtilities/Constants.h"
#include "game/Environment/Environment.h"
#include "game/Installers/UICanvases.h"
#include "game/MVC_UI/Components/ButtonColorDatabase.h"
#include "game/MVC_UI/Popups/BlockerController.h"
#include "game/MVC_UI/Popups/DefaultDialogController.h"
#include "game/MVC_UI/Popups/NoInternet/NoInternetController.h"
#include "game/MVC_UI/Screens/Loading/LoadingController.h"
#include "game/Services/Analytics/Analytics.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "game/Services/Audio/AudioChannelsConfiguration.h"
#include "game/Services/Audio/AudioService.h"
#include "game/Services/Audio/AudioSourceContainer.h"
#include "game/Services/Configs/ConfigurationService.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "game/Services/DeviceData/SaveFailureNotice.h"
#include "game/Services/InternetChecker/InternetChecker.h"
#include "game/Services/LevelStars/LevelService.h"
#include "game/Services/LiveOps/LiveOpsService.h"
#include "game/Services/SceneLoader/ContentSceneLoader.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "game/Services/SceneLoader/SceneLoader.h"
#include "game/Services/UILoader/UILoader.h"
#include "game/Services/User/UserDataEventListener.h"
#include "game/Services/User/UserService.h"
#include "game/Signals/BlockerAppSignal.h"
#include "game/Signals/MainMenuBlockSignal.h"

namespace QuorvexGames::Ramfold::Installers {

using namespace QuorvexGames::Ramfold::Services;
using Engine::DI::DiContainer;
namespace Env = QuorvexGames::Ramfold::Environment;
namespace Popups = QuorvexGames::Ramfold::MVC::Popups;
using BoostersData = Configs::Providers::LocalConfig::ScriptableData::BoostersData;
using QuorvexGames::Ramfold::MVC::Components::ButtonColorDatabase;

void ProjectInstaller::InstallBindings(DiContainer& container) {
    container.InstallSignalBus();
    BindDataAssets(container);
    BindServices(container);
    BindSignals(container);
    InitUIViews(container);
}

void ProjectInstaller::BindDataAssets(DiContainer& c) {
    // The data assets the application-wide services read, each bound as itself.
    std::make_shared<Audio::AudioChannelsConfiguration>()->InstallBindings(c);
    c.Bind<BoostersData>().To<BoostersData>(
        [](DiContainer&) { return Configs::Providers::LocalConfig::LocalAssetJson::Load<BoostersData>(); });
    std::const_pointer_cast<ButtonColorDatabase>(Configs::Providers::LocalConfig::LocalAssetJson::Load<ButtonColorDatabase>())
        ->InstallBindings(c);
}

void ProjectInstaller::BindServices(DiContainer& c) {
    // Internet checker.
    c.Bind<InternetChecker::IInternetChecker, InternetChecker::InternetChecker>()
        .To<InternetChecker::InternetChecker>();
    // Asset loader, over the engine's asset system.
    c.Bind<AssetLoader::IAssetLoader, AssetLoader::AssetLoader>().To<AssetLoader::AssetLoader>([](DiContainer& di) {
        return std::make_shared<AssetLoader::AssetLoader>(di.Resolve<Engine::Assets::AssetSystem>());
    });
    // Audio: the sources play through the app's sound output.
    c.Bind<Audio::AudioSourceContainer>().To<Audio::AudioSourceContainer>([](DiContainer& di) {
        auto sources = std::make_shared<Audio::AudioSourceContainer>(di.Resolve<Engine::Audio::IAudioBackend>());
        sources->Construct(di.Resolve<AssetLoader::IAssetLoader>());
        return sources;
    });
    c.Bind<Audio::IAudioService, Audio::AudioService>().To<Audio::AudioService>([](DiContainer& di) {
        return std::make_shared<Audio::AudioService>(di.Resolve<AssetLoader::IAssetLoader>(), di.Resolve<User::IUserService>(),
                                                     di.Resolve<Audio::AudioChannelsConfiguration>(),
                                                     di.Resolve<Audio::AudioSourceContainer>());
    });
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
    // Scene services: the launcher of the start-up groups, a content-scene loader per request,
    // and the scene loader over the engine's scenes.
    c.Bind<SceneLoader::LoadingSequenceLauncher>().To<SceneLoader::LoadingSequenceLauncher>();
    c.Bind<SceneLoader::ContentSceneLoader>()
        .To<SceneLoader::ContentSceneLoader>([](DiContainer& di) {
            return std::make_shared<SceneLoader::ContentSceneLoader>(di.Resolve<Engine::Assets::AssetSystem>(),
                                                                     *di.Resolve<Engine::Scene::SceneManager>());
        })
        .AsTransient();
    c.Bind<SceneLoader::ISceneLoader, SceneLoader::SceneLoader>().To<SceneLoader::SceneLoader>([](DiContainer& di) {
        return std::make_shared<SceneLoader::SceneLoader>(di.Resolve<SceneLoader::ContentSceneLoader>(),
                                                          *di.Resolve<Engine::Scene::SceneManager>());
    });
    // UI loader: every screen and popup registers with it; the popups of this container outlive scene loads.
    c.Bind<UILoader::IUILoader, UILoader::UILoader>().To<UILoader::UILoader>();
    // Analytics facade, with the sources the configuration names.
    c.Bind<Analytics::IAnalytics, Analytics::Analytics>().To<Analytics::Analytics>([](DiContainer& di) {
        return std::make_shared<Analytics::Analytics>(di.Resolve<Configs::IConfigService>(),
                                                      di.Resolve<User::IUserDataEventListener>());
    });
    c.Bind<LevelStars::ILevelService, LevelStars::LevelService>().To<LevelStars::LevelService>([](DiContainer& di) {
        return std::make_shared<LevelStars::LevelService>(di.Resolve<Configs::IConfigService>(),
                                                          di.Resolve<User::IUserService>(),
                                                          di.Resolve<Engine::DI::SignalBus>(),
                                                          di.Resolve<LiveOps::ILiveOpsService>());
    });
    c.Bind<User::IUserDataEventListener, User::UserDataEventListener>().To<User::UserDataEventListener>(
        [](DiContainer& di) {
            return std::make_shared<User::UserDataEventListener>(
                di.Resolve<User::IUserService>(), di.Resolve<LevelStars::ILevelService>(), di.Resolve<BoostersData>());
        });
}

void ProjectInstaller::BindSignals(DiContainer& c) {
    c.DeclareSignal<Signals::BlockerAppSignal>();
    // The configuration and level services live here and raise the main menu's block, so the
    // menu's block is one signal for every container.
    c.DeclareSignal<Signals::MainMenuBlockSignal>();
}

void ProjectInstaller::InitUIViews(DiContainer& c) {
    using Constants = QuorvexGames::Ramfold::CoreUtilities::Constants;
    const auto camera = InstantiateCanvas(c, Constants::Path::CANVAS_CAMERA_TEMPLATE_PATH);
    const auto overlay = InstantiateCanvas(c, Constants::Path::CANVAS_OVERLAY_TEMPLATE_PATH);
    // Made now, in this order, which is their order with the UI loader.
    c.Bind<Popups::BlockerController>()
        .To<Popups::BlockerController>([overlay](DiContainer& di) {
            return std::make_shared<Popups::BlockerController>(
                overlay, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<User::IUserDataEventListener>(),
                di.Resolve<Engine::DI::SignalBus>());
        })
        .NonLazy();
    c.Bind<Popups::NoInternetController>()
        .To<Popups::NoInternetController>([overlay](DiContainer& di) {
            return std::make_shared<Popups::NoInternetController>(
                overlay, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<User::IUserDataEventListener>(),
                di.Resolve<InternetChecker::IInternetChecker>(), di.Resolve<LiveOps::ILiveOpsService>(),
                di.Resolve<SceneLoader::ISceneLoader>(), di.Resolve<Engine::DI::SignalBus>(),
                di.Resolve<LevelStars::ILevelService>());
        })
        .NonLazy();
    c.Bind<Popups::DefaultDialogController>()
        .To<Popups::DefaultDialogController>([overlay](DiContainer& di) {
            return std::make_shared<Popups::DefaultDialogController>(
                overlay, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<User::IUserDataEventListener>(),
                di.Resolve<ButtonColorDatabase>());
        })
        .NonLazy();
    // Tells the player through that dialog when progress cannot be saved.
    c.Bind<DeviceData::SaveFailureNotice>()
        .To<DeviceData::SaveFailureNotice>([](DiContainer& di) {
            return std::make_shared<DeviceData::SaveFailureNotice>(di.Resolve<DeviceData::DeviceDataService>(),
                                                                   di.Resolve<UILoader::IUILoader>());
        })
        .NonLazy();
    c.Bind<MVC::Screens::Loading::LoadingController>()
        .To<MVC::Screens::Loading::LoadingController>([camera](DiContainer& di) {
            return std::make_shared<MVC::Screens::Loading::LoadingController>(
                camera, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<SceneLoader::LoadingSequenceLauncher>(), di.Resolve<Analytics::IAnalytics>(),
                di.Resolve<User::IUserDataEventListener>(), di.Resolve<InternetChecker::IInternetChecker>());
        })
        .NonLazy();
}

}  // namespace QuorvexGames::Ramfold::Installers
