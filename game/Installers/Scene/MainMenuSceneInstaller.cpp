/*
 * Composes the main scene's container: signals first, then the screens and popups on one camera
 * canvas, then the services behind them, and last the sheep pool. The bindings are mostly
 * factories that resolve their dependencies when they run, which lets the controllers name
 * services that are bound after them. The order of the eager controller bindings still matters,
 * since it is the order the UI loader sees. Most services end up in the main menu initializer,
 * whose groups decide how they are started. A small tutorial proxy breaks the one loop among the
 * match services.
 */
#include "game/Installers/Scene/MainMenuSceneInstaller.h"
#include "game/Installers/Scene/SettingsPopupInstaller.h"

#include "game/Installers/Scene/LevelUpInstaller.h"

#include "engine/Assets/AssetSystem.h"
#include "engine/DI/SignalBus.h"
#include "engine/Net/SimulatedNetwork.h"
#include "engine/Sdk/LiveOps/EmbeddedLiveOpsSdk.h"
#include "engine/Sdk/LiveOps/LiveOpsSettings.h"
#include "engine/Storage/Storage.h"
#include "game/ApplicationStateFacade/ApplicationStateFacade.h"
#include "game/CoreUtilities/Constants.h"
#include "game/Installers/Scene/NotEnoughSheepInstaller.h"
#include "game/Installers/Scene/FlockSceneInstaller.h"
#include "game/Installers/Scene/ShopInstaller.h"
#include "game/Installers/Service/TutorialInstaller.h"
#include "game/Installers/UICanvases.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotFactory.h"
#include "game/MVC_UI/Components/ButtonColorDatabase.h"
#include "game/MVC_UI/Popups/ExitGame/ExitGameController.h"
#include "game/MVC_UI/Screens/Game/GameScreenController.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuController.h"
#include "game/MVC_UI/Screens/PreGame/PreGameScreenController.h"
#include "game/MVC_UI/Screens/VS/VSScreenController.h"
#include "game/MVC_UI/Screens/Game/Match/MatchDragNDropFacade.h"
#include "game/MVC_UI/Popups/GameOver/GameOverController.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialController.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventorySelectController.h"
#include "game/MVC_UI/Popups/NotEnoughCoins/NotEnoughCoinsController.h"
#include "game/Services/Rewards/Animations/RewardSpriteDatabase.h"
#include "game/SceneInitializers/MainMenuInitializer.h"
#include "game/Services/Tutorial/Tutorial.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/GamePlay/GameFlowProviderFactory.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterFabric.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/GamePlay/Match/States/MatchStateMachine.h"
#include "game/GamePlay/Match/States/MatchStatesFacade.h"
#include "game/GamePlay/MatchService.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/Player/ProfileAvatarsDatabase.h"
#include "game/Services/BotService/BotService.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BotNameData.h"
#include "game/Services/Rewards/RewardService.h"
#include "engine/Sdk/Store/EmbeddedStore.h"
#include "game/Services/Purchases/GamingServicesCore.h"
#include "game/Services/Purchases/IAPService.h"
#include "game/Services/Purchases/RewardPurchaseGranter.h"
#include "game/Services/UILoader/UILoader.h"
#include "game/Environment/DevelopmentBuild.h"
#include "game/Environment/Environment.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Boosters/BoosterService.h"
#include "game/Services/Configs/ConfigurationService.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "game/Services/DeviceData/IDataService.h"
#include "game/Services/Inventory/BoostersInventory.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/InternetChecker/InternetChecker.h"
#include "game/Services/LevelStars/LevelService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/LiveOps/LiveOpsService.h"
#include "game/Services/PushNotifications/PushNotificationService.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncherWrapper.h"
#include "game/Services/SceneLoader/SequenceGroup.h"
#include "game/Services/SheepRegenerator/SheepRegenerator.h"
#include "game/Services/Timer/TimerService.h"
#include "game/Services/User/UserDataEventListener.h"
#include "game/Services/User/UserService.h"
#include "game/Signals/BlockerAppSignal.h"
#include "game/Signals/BoosterDragSignal.h"
#include "game/Signals/FieldsCreatedSignal.h"
#include "game/Signals/GameEndedSignal.h"
#include "game/Signals/GameplayFlowSwitchSignal.h"
#include "game/Signals/LevelUpPopupClosedSignal.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "game/Signals/PushNotificationPermissionSignal.h"
#include "game/Signals/ShopBlockSignal.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "game/Signals/TutorialStepStartSignal.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

namespace {
// The tutorial's steps take the match service, which takes the provider factory: the factory
// asks the container for the tutorial only when it creates a provider, and holds it weakly.
class DeferredTutorial final : public Services::Tutorial::ITutorial {
public:
    // Only stores the container; the tutorial is not looked up until the first question is asked.
    explicit DeferredTutorial(std::weak_ptr<Engine::DI::DiContainer> container) : _container(std::move(container)) {}
    // Answers false while the tutorial can't be reached, the same as when it reports itself
    // unavailable.
    bool IsTutorialAvailable() const override {
        const auto t = Get();
        return t && t->IsTutorialAvailable();
    }
    // False also covers an unreachable tutorial, so a caller can't tell that apart from a first
    // part still unfinished.
    bool IsGameplayTutorialFirstPartFinished() const override {
        const auto t = Get();
        return t && t->IsGameplayTutorialFirstPartFinished();
    }
    // With no tutorial this is false, not true: a missing tutorial counts as unfinished. Code that
    // waits for the end should check availability as well.
    bool IsTutorialFinished() const override {
        const auto t = Get();
        return t && t->IsTutorialFinished();
    }

private:
    // Looks in the cache first, then in the container. The result can be null, when the container
    // is gone or has no tutorial, so the callers test it before use.
    std::shared_ptr<Services::Tutorial::ITutorial> Get() const {
        // Locking gives a strong pointer for the length of the call, so the tutorial can't be
        // destroyed while it is answering. Once the tutorial has died the lock fails and the
        // lookup runs again.
        if (auto cached = _tutorial.lock()) return cached;
        const auto container = _container.lock();
        auto tutorial = container ? container->TryResolve<Services::Tutorial::ITutorial>() : nullptr;
        // A null result leaves the cache empty, so a miss isn't remembered: if the first call
        // finds nothing and the tutorial is bound later, the second call finds it.
        _tutorial = tutorial;
        return tutorial;
    }
    // Weak, because the container owns the provider factory and the factory owns this proxy; a
    // strong pointer would close a ring and the container would never be released.
    std::weak_ptr<Engine::DI::DiContainer> _container;
    // Mutable so that the const questions can fill the cache.
    mutable std::weak_ptr<Services::Tutorial::ITutorial> _tutorial;
};
}  // namespace


using namespace QuorvexGames::Ramfold::Services;
namespace Env = QuorvexGames::Ramfold::Environment;
namespace Signals = QuorvexGames::Ramfold::Signals;
using Engine::DI::DiContainer;
using SceneLoader::SequenceGroup;

// The canvas is created and some data assets are loaded while this runs, but the controllers'
// factories must not run before BindServices has finished, since they ask for services bound
// there.
void MainMenuSceneInstaller::InstallBindings(DiContainer& container) {
    BindSignals(container);
    BindUIViews(container);
    BindServices(container);
    BindPool(container);
}

// Declares the scene's signals before any binding whose factory takes the signal bus. A new signal
// used by this scene's screens or services belongs here too.
void MainMenuSceneInstaller::BindSignals(DiContainer& s) {
    s.DeclareSignal<Signals::LevelUpPopupClosedSignal>();
    s.DeclareSignal<Signals::ShopBlockSignal>();
    // Declared app-wide already (the services that raise it live there); one signal for both.
    if (!s.InstallSignalBus()->IsDeclared<Signals::MainMenuBlockSignal>()) s.DeclareSignal<Signals::MainMenuBlockSignal>();
    s.DeclareSignal<Signals::TutorialStepStartSignal>();
    s.DeclareSignal<Signals::TutorialStepFinishSignal>();
    s.DeclareSignal<Signals::GameplayFlowSwitchSignal>();
    s.DeclareSignal<Signals::FieldsCreatedSignal>();
    s.DeclareSignal<Signals::BoosterDragSignal>();
    s.DeclareSignal<Signals::GameEndedSignal>();
    s.DeclareSignal<Signals::PushNotificationPermissionSignal>();
}

// Creates the canvas and binds the controllers. Counting from the main menu as 1, the shop is 2,
// settings 3, the game screen 4, game over 5, level-up 6 to 9, pre-game 10, VS 11, not enough
// sheep 12, not enough coins 13, exit game 14, cheats 15, the tutorial 16 and booster selection
// 17. Without a development build place 15 is skipped and the last two move up by one.
void MainMenuSceneInstaller::BindUIViews(DiContainer& s) {
    using Constants = QuorvexGames::Ramfold::CoreUtilities::Constants;
    // The canvas is made right here, not in a factory, and every controller factory below captures
    // its own copy of the reference.
    const auto canvas = InstantiateCanvas(s, Constants::Path::CANVAS_CAMERA_TEMPLATE_PATH);
    // Single and eager on the scene's canvas, in this order (the UI loader's registration order
    // after the application-wide four); the screens still to come take their places:
    s.Bind<MVC::Screens::MainMenu::MainMenuController>()
        .To<MVC::Screens::MainMenu::MainMenuController>([canvas](DiContainer& di) {
            // Resolving the reward service from here leads on to the application state facade, and
            // from there to the timer and user services. Several services are thus built while the
            // first screen is being made, ahead of their own bindings' turn.
            return std::make_shared<MVC::Screens::MainMenu::MainMenuController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<User::IUserDataEventListener>(),
                di.Resolve<Rewards::IRewardService>(), di.Resolve<Engine::DI::SignalBus>(),
                di.Resolve<Boosters::IBoosterService>(), di.Resolve<User::IUserService>(),
                di.Resolve<LevelStars::ILevelService>(), di.shared_from_this());
        })
        .NonLazy();
    s.Install<ShopInstaller>(canvas);  //  2 ShopController
    // Third in the order, ahead of the game screen.
    SettingsPopupInstaller::Install(s, canvas);
    s.Bind<MVC::Screens::Game::GameScreenController>()
        .To<MVC::Screens::Game::GameScreenController>([canvas](DiContainer& di) {
            // Needs the match service, so that service is built now if nothing has asked for it
            // yet, even though its own eager binding comes much later.
            return std::make_shared<MVC::Screens::Game::GameScreenController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<User::IUserDataEventListener>(),
                di.Resolve<QuorvexGames::Ramfold::GamePlay::MatchService>(), di.shared_from_this());
        })
        .NonLazy();
    s.Bind<MVC::Popups::GameOverController>()
        .To<MVC::Popups::GameOverController>([canvas](DiContainer& di) {
            // The neighbouring screens are passed as controller types, not as instances, so the
            // popup can name the main menu and the settings popup without holding them or forcing
            // them to be built.
            return std::make_shared<MVC::Popups::GameOverController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Configs::IConfigService>(), di.Resolve<QuorvexGames::Ramfold::GamePlay::MatchService>(),
                di.Resolve<QuorvexGames::Ramfold::GamePlay::GameplayBoosterService>(), di.Resolve<Timer::ITimerService>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<Rewards::IRewardService>(),
                di.Resolve<MVC::Components::ButtonColorDatabase>(),
                di.Resolve<Rewards::Animations::RewardSpriteDatabase>(), di.Resolve<LevelStars::ILevelService>(),
                di.Resolve<LiveOps::ILiveOpsService>(), di.Resolve<User::IUserService>(),
                di.Resolve<User::IUserDataEventListener>(), di.Resolve<Engine::DI::SignalBus>(),
                MVC::Popups::GameOverController::NeighbourScreens{
                    UILoader::ControllerType::Of<MVC::Screens::MainMenu::MainMenuController>(),
                    SettingsPopupInstaller::PopupType()});
        })
        .NonLazy();
    //  6 to 9: the level-up popups, with their launcher.
    InstallLevelUp(s, canvas);
    s.Bind<MVC::Screens::PreGame::PreGameScreenController>()
        .To<MVC::Screens::PreGame::PreGameScreenController>([canvas](DiContainer& di) {
            // The container goes in weakly, so the controller doesn't keep its own owner alive.
            return std::make_shared<MVC::Screens::PreGame::PreGameScreenController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<User::IUserDataEventListener>(),
                di.Resolve<Configs::IConfigService>(), di.Resolve<LevelStars::ILevelService>(),
                di.Resolve<User::IUserService>(), di.Resolve<Engine::DI::SignalBus>(),
                di.Resolve<QuorvexGames::Ramfold::GamePlay::MatchService>(), di.weak_from_this());
        })
        .NonLazy();
    s.Bind<MVC::Screens::VS::VSScreenController>()
        .To<MVC::Screens::VS::VSScreenController>([canvas](DiContainer& di) {
            // The avatars use TryResolve, so a container without that database still gives a VS
            // screen; the bot service below requires the same database.
            return std::make_shared<MVC::Screens::VS::VSScreenController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<User::IUserService>(), di.Resolve<LevelStars::ILevelService>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<User::IUserDataEventListener>(),
                di.Resolve<QuorvexGames::Ramfold::GamePlay::MatchService>(),
                di.TryResolve<QuorvexGames::Ramfold::Player::ProfileAvatarsDatabase>());
        })
        .NonLazy();
    // Takes place 12, between the VS screen and the coins popup, so the call has to stay between
    // those two bindings.
    InstallNotEnoughSheep(s, canvas);
    s.Bind<MVC::Popups::NotEnoughCoinsController>()
        .To<MVC::Popups::NotEnoughCoinsController>([canvas](DiContainer& di) {
            // The purchase service brings the store with it: resolving it creates the store and
            // the reward granter if they don't exist yet.
            return std::make_shared<MVC::Popups::NotEnoughCoinsController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<User::IUserDataEventListener>(),
                di.Resolve<Purchases::IIAPService>(), di.Resolve<Configs::IConfigService>(),
                di.Resolve<User::IUserService>(), di.Resolve<Rewards::IRewardService>());
        })
        .NonLazy();
    s.Bind<MVC::Popups::ExitGameController>()
        .To<MVC::Popups::ExitGameController>([canvas](DiContainer& di) {
            return std::make_shared<MVC::Popups::ExitGameController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<User::IUserDataEventListener>(),
                di.Resolve<LevelStars::ILevelService>(), di.Resolve<QuorvexGames::Ramfold::GamePlay::MatchService>());
        })
        .NonLazy();
    // 15 CheatsController: bound only by a Dev executable.
    if (const auto* dev = Env::GetDevelopmentBuild(); dev != nullptr && dev->BindMainScene) dev->BindMainScene(s, canvas);
    // 16 TutorialController, with the mentor templates its panels build from.
    s.Bind<MVC::Popups::Tutorial::Components::SheepMentor::MentorTemplateDatabase>()
        .To<MVC::Popups::Tutorial::Components::SheepMentor::MentorTemplateDatabase>([](DiContainer& di) {
            // Not eager, so the mentor templates are read when the database is first resolved.
            return MVC::Popups::Tutorial::Components::SheepMentor::MentorTemplateDatabase::FromAssets(
                di.Resolve<Engine::Assets::AssetSystem>(), di.Resolve<Engine::Scene::ComponentRegistry>());
        });
    s.Bind<MVC::Popups::Tutorial::TutorialController>()
        .To<MVC::Popups::Tutorial::TutorialController>([canvas](DiContainer& di) {
            // Passed weakly for the same ownership reason as in the pre-game screen.
            return std::make_shared<MVC::Popups::Tutorial::TutorialController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<User::IUserDataEventListener>(), di.weak_from_this());
        })
        .NonLazy();
    s.Bind<MVC::Popups::BoosterInventorySelectController>()
        .To<MVC::Popups::BoosterInventorySelectController>([canvas](DiContainer& di) {
            // The user service comes before the UI loader here, while the other controllers built
            // in this method take the UI loader right after the canvas. Keep that in mind when
            // copying an argument list.
            return std::make_shared<MVC::Popups::BoosterInventorySelectController>(
                canvas, di.Resolve<User::IUserService>(), di.Resolve<UILoader::IUILoader>(),
                di.Resolve<AssetLoader::IAssetLoader>(), di.Resolve<Analytics::IAnalytics>(),
                di.Resolve<User::IUserDataEventListener>(), di.Resolve<Boosters::IBoosterService>(),
                di.Resolve<LevelStars::ILevelService>(), di.weak_from_this());
        })
        .NonLazy();
}

// Binds the scene's data and services. The factories here may refer to one another in any textual
// order, but their dependencies must not form a ring: a service resolved while it is still being
// built would ask for itself again. The inventory, the level service, the boosters data and the
// user service have no Bind call in this method, so the container must get them from another
// installer.
void MainMenuSceneInstaller::BindServices(DiContainer& s) {
    using BoostersData = Configs::Providers::LocalConfig::ScriptableData::BoostersData;
    using BotNameData = Configs::Providers::LocalConfig::ScriptableData::BotNameData;
    using Avatars = QuorvexGames::Ramfold::Player::ProfileAvatarsDatabase;
    using ApplicationStateFacade = QuorvexGames::Ramfold::ApplicationState::ApplicationStateFacade;
    namespace Play = QuorvexGames::Ramfold::GamePlay;
    // The scene's data assets.
    s.Bind<BotNameData>().To<BotNameData>(
        [](DiContainer&) { return Configs::Providers::LocalConfig::LocalAssetJson::Load<BotNameData>(); });
    // Loaded on demand, unlike the sprite database below, which is read during installation.
    s.Bind<Avatars>().To<Avatars>([](DiContainer&) { return Configs::Providers::LocalConfig::LocalAssetJson::Load<Avatars>(); });
    // The sprite table binds itself, so it has to be loaded now. The cast is needed because Load
    // returns const data while InstallBindings changes the container through a mutable object.
    std::const_pointer_cast<Rewards::Animations::RewardSpriteDatabase>(
        Configs::Providers::LocalConfig::LocalAssetJson::Load<Rewards::Animations::RewardSpriteDatabase>())
        ->InstallBindings(s);

    // 1: the tutorial's steps and service.
    s.Install<Installers::Service::TutorialInstaller>();
    // Bound under both the interface and the concrete type, so a caller can ask for either. The
    // bindings below that list two types follow the same pattern.
    s.Bind<SheepRegenerator::IItemRegenerator, SheepRegenerator::SheepRegenerator>()
        .To<SheepRegenerator::SheepRegenerator>([](DiContainer& di) {
            // C++ doesn't fix the order in which function arguments are evaluated, so the order of
            // the resolves in this list says nothing about which dependency is built first.
            return std::make_shared<SheepRegenerator::SheepRegenerator>(
                di.Resolve<User::IUserService>(), di.Resolve<Configs::IConfigService>(),
                di.Resolve<LevelStars::ILevelService>(), di.Resolve<Timer::ITimerService>(),
                di.Resolve<User::IUserDataEventListener>());
        });
    s.Bind<Rewards::IRewardService, Rewards::RewardService>().To<Rewards::RewardService>([](DiContainer& di) {
        // Rewards depend on boosters and not the other way round. Giving the booster service a
        // reward service would make the two wait for each other.
        return std::make_shared<Rewards::RewardService>(
            di.Resolve<LevelStars::ILevelService>(), di.Resolve<User::IUserService>(),
            di.Resolve<ApplicationStateFacade>(), di.Resolve<Engine::DI::SignalBus>(),
            di.Resolve<User::IUserDataEventListener>(), di.Resolve<Boosters::IBoosterService>());
    });
    // 4: LevelUpScreenLauncher is bound with the level-up popups.
    s.Bind<Boosters::IBoosterService, Boosters::BoosterService>().To<Boosters::BoosterService>([](DiContainer& di) {
        // Stays free of the reward service, which takes this service in its own constructor.
        return std::make_shared<Boosters::BoosterService>(
            di.Resolve<User::IUserService>(), di.Resolve<Inventory::IInventory>(), di.Resolve<BoostersData>(),
            di.Resolve<Engine::DI::SignalBus>(), di.Resolve<LevelStars::ILevelService>(),
            di.Resolve<Configs::IConfigService>(), di.Resolve<LiveOps::ILiveOpsService>());
    });
    // Builds the initializer that starts this scene's services. Resolving it creates almost
    // everything bound in this method, so an error in one of those factories shows up here.
    s.Bind<SceneInitializers::MainMenuInitializer>().To<SceneInitializers::MainMenuInitializer>([](DiContainer& di) {
        const auto checker = di.Resolve<InternetChecker::IInternetChecker>();
        // Resolved once, because the same purchase service goes both into the first group and to
        // the initializer.
        auto iap = di.Resolve<Purchases::IIAPService>();
        // Two groups: nine services with the flag true, then three with it false, the value the
        // live-ops and configuration services carry in the start-up scene, where they start on a
        // worker thread. Boosters, rewards and the match states must therefore tolerate the same
        // treatment. A new service belongs in the second group if it needs something from the
        // first to have started.
        SceneInitializers::StartupGroups groups{
            {SequenceGroup(di.Resolve<Purchases::IGamingServicesCore>(), true),
             SequenceGroup(di.Resolve<Tutorial::Tutorial>(), true),
             SequenceGroup(di.Resolve<Play::MatchService>(), true), SequenceGroup(iap, true),
             SequenceGroup(di.Resolve<Inventory::IInventory>(), true), SequenceGroup(di.Resolve<Timer::ITimerService>(), true),
             SequenceGroup(di.Resolve<SheepRegenerator::IItemRegenerator>(), true),
             SequenceGroup(di.Resolve<LevelStars::ILevelService>(), true),
             SequenceGroup(di.Resolve<PushNotifications::IPushNotificationService>(), true)},
            {SequenceGroup(di.Resolve<Boosters::IBoosterService>(), false),
             SequenceGroup(di.Resolve<Rewards::IRewardService>(), false),
             SequenceGroup(di.Resolve<Play::MatchStates::MatchStatesFacade>(), false)},
        };
        // The groups already hold their own copy of the purchase service pointer, so moving the
        // local one away is harmless. The tutorial is optional here, although the first group
        // requires it under its concrete type.
        return std::make_shared<SceneInitializers::MainMenuInitializer>(
            checker, di.Resolve<UILoader::IUILoader>(), di.Resolve<SceneLoader::ISceneLoader>(),
            di.Resolve<SceneLoader::LoadingSequenceLauncher>(), std::move(groups), std::move(iap),
            di.Resolve<Play::MatchService>(), di.Resolve<User::IUserService>(),
            di.TryResolve<Tutorial::ITutorial>());
    });
    s.Bind<BotService::IBotService, BotService::BotService>().To<BotService::BotService>([](DiContainer& di) {
        // Avatars and names come from the two data assets bound at the top of this method.
        return std::make_shared<BotService::BotService>(di.Resolve<LevelStars::ILevelService>(), di.Resolve<Avatars>(),
                                                        di.Resolve<AssetLoader::IAssetLoader>(), di.Resolve<BotNameData>(),
                                                        di.Resolve<User::IUserService>(), di.Resolve<Configs::IConfigService>());
    });
    s.Bind<PushNotifications::IPushNotificationService, PushNotifications::PushNotificationService>()
        .To<PushNotifications::PushNotificationService>([](DiContainer& di) {
            // Shares the application state facade with the reward service, so it depends on the
            // pause and quit handling bound at the end of this method.
            return std::make_shared<PushNotifications::PushNotificationService>(
                di.Resolve<ApplicationStateFacade>(), di.Resolve<Timer::ITimerService>(),
                di.Resolve<Configs::IConfigService>(), di.Resolve<Engine::DI::SignalBus>(),
                di.Resolve<User::IUserService>(), di.Resolve<Analytics::IAnalytics>(), di.Resolve<UILoader::IUILoader>());
        });
    // 9: the match: its state machine, the match service (eager), the states facade, the time
    // service and the in-match boosters.
    s.Bind<Play::MatchStates::MatchStateMachine>().To<Play::MatchStates::MatchStateMachine>([](DiContainer& di) {
        // The state machine knows the match service, but the match service isn't given the state
        // machine; the states facade below joins the two.
        return std::make_shared<Play::MatchStates::MatchStateMachine>(di.Resolve<Play::MatchService>(),
                                                                      di.Resolve<Play::TimeManagement::GameplayTimeService>(),
                                                                      di.Resolve<UILoader::IUILoader>());
    });
    s.Bind<Play::IGameFlowProviderFactory, Play::GameFlowProviderFactory>().To<Play::GameFlowProviderFactory>(
        [](DiContainer& di) {
            // The proxy takes the tutorial's place in this list. Resolving the tutorial directly
            // would run from the match service to this factory, to the tutorial's steps and back
            // to the match service before its constructor had finished.
            return std::make_shared<Play::GameFlowProviderFactory>(
                di.Resolve<User::IUserService>(), di.Resolve<BotService::IBotService>(), di.Resolve<Configs::IConfigService>(),
                di.Resolve<Play::TimeManagement::GameplayTimeService>(), di.Resolve<Timer::ITimerService>(),
                di.Resolve<Engine::DI::SignalBus>(), std::make_shared<DeferredTutorial>(di.weak_from_this()));
        });
    // Eager, so the match service exists even if no screen asks for it. Its dependencies include
    // the provider factory, which is why that factory must not resolve the match service in turn.
    s.Bind<Play::MatchService>()
        .To<Play::MatchService>([](DiContainer& di) {
            return std::make_shared<Play::MatchService>(
                di.Resolve<User::IUserService>(), di.Resolve<InternetChecker::IInternetChecker>(),
                di.Resolve<Play::IGameFlowProviderFactory>(), di.Resolve<Engine::DI::SignalBus>(),
                di.Resolve<Play::TimeManagement::GameplayTimeService>(), di.Resolve<LevelStars::ILevelService>(),
                di.Resolve<LiveOps::ILiveOpsService>());
        })
        .NonLazy();
    s.Bind<Play::MatchStates::MatchStatesFacade>().To<Play::MatchStates::MatchStatesFacade>([](DiContainer& di) {
        // The top of the match chain: it takes the match service, the state machine built on it,
        // the boosters and the time service. None of those factories asks for the facade, which
        // keeps the chain free of loops.
        return std::make_shared<Play::MatchStates::MatchStatesFacade>(
            di.Resolve<Play::MatchService>(), di.Resolve<Play::MatchStates::MatchStateMachine>(),
            di.Resolve<Play::GameplayBoosterService>(), di.Resolve<Play::TimeManagement::GameplayTimeService>());
    });
    // Needs no factory, as it takes no dependencies. Four bindings here resolve it: the state
    // machine, the provider factory, the match service and the states facade.
    s.Bind<Play::TimeManagement::GameplayTimeService>().To<Play::TimeManagement::GameplayTimeService>();
    s.Bind<MVC::Screens::Game::Match::MatchDragNDropFacade>().To<MVC::Screens::Game::Match::MatchDragNDropFacade>();
    s.Bind<Play::GameplayBoosterService>().To<Play::GameplayBoosterService>([](DiContainer& di) {
        // Held in a local so that the booster service and its fabric are given the same match.
        const auto match = di.Resolve<Play::MatchService>();
        return std::make_shared<Play::GameplayBoosterService>(match, di.Resolve<Boosters::IBoosterService>(),
                                                              std::make_shared<Play::GameplayBoosterFabric>(match),
                                                              di.Resolve<User::IUserDataEventListener>());
    });
    // 10: the store. It keeps its own record under the data folder; its environment is the game's.
    // Bound as itself too: the confirmation dialog and the cheats reach its hooks.
    s.Bind<Engine::Sdk::Store::IStore, Engine::Sdk::Store::EmbeddedStore>().To<Engine::Sdk::Store::EmbeddedStore>(
        [](DiContainer&) { return Engine::Sdk::Store::EmbeddedStore::Create(Engine::Storage::DataDir() / "Store"); });
    s.Bind<Purchases::IGamingServicesCore, Purchases::GamingServicesCore>().To<Purchases::GamingServicesCore>(
        [](DiContainer& di) {
            // The environment is passed as a function rather than a value, so its name is read
            // when the services core calls it, not when the core is built.
            return std::make_shared<Purchases::GamingServicesCore>(di.Resolve<Engine::Sdk::Store::IStore>(), [] {
                return std::string(Env::ToString(Env::Environment::EnvironmentType()));
            });
        });
    s.Bind<Purchases::IIAPService, Purchases::IAPService>().To<Purchases::IAPService>([](DiContainer& di) {
        // The granter is created here and isn't bound, so it can't be resolved from the container.
        // It connects purchases to rewards; the reward service in turn doesn't know the purchase
        // service.
        return std::make_shared<Purchases::IAPService>(
            di.Resolve<Configs::IConfigService>(), di.Resolve<Engine::Sdk::Store::IStore>(), di.Resolve<User::IUserService>(),
            di.Resolve<DeviceData::IDataService>(),
            std::make_shared<Purchases::RewardPurchaseGranter>(
                di.Resolve<Rewards::IRewardService>(), di.Resolve<User::IUserService>(),
                di.Resolve<LiveOps::ILiveOpsService>(), di.Resolve<User::IUserDataEventListener>()));
    });
    // The booster slot panels build their slots from templates at once.
    s.Bind<MVC::ComponentPanels::BoosterSelection::BoosterSlotFactory>()
        .To<MVC::ComponentPanels::BoosterSelection::BoosterSlotFactory>([](DiContainer& di) {
            // The templates are read when the factory is first resolved, after which slots can be
            // built without waiting for a load.
            return MVC::ComponentPanels::BoosterSelection::BoosterSlotFactory::FromAssets(
                di.Resolve<Engine::Assets::AssetSystem>(), di.Resolve<Engine::Scene::ComponentRegistry>());
        });
    // 11: the shop-item timers.
    s.Bind<Timer::ITimerService, Timer::TimerService>().To<Timer::TimerService>(
        [](DiContainer& di) { return std::make_shared<Timer::TimerService>(di.Resolve<User::IUserService>()); });
    // 12: saves on pause and quit for as long as the main scene lives.
    s.Bind<ApplicationStateFacade>()
        .To<ApplicationStateFacade>([](DiContainer& di) {
            auto facade = std::make_shared<ApplicationStateFacade>();
            // The facade is default-constructed and gets its services in this second step. It must
            // happen before the return, or the container would hand out a facade with no user or
            // timer service.
            facade->Construct(di.Resolve<User::IUserService>(), di.Resolve<Timer::ITimerService>());
            return facade;
        })
        .NonLazy();
}

// Called without arguments, so the installer uses its defaults: the template "SheepView" and a
// pool size of 15.
void MainMenuSceneInstaller::BindPool(DiContainer& s) { s.Install<FlockSceneInstaller>(); }

}  // namespace QuorvexGames::Ramfold::Installers::Scene
