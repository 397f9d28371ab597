/*
 * Wires the level-up feature into the scene's container: the icon table at once, then a template
 * builder, four popup controllers and their launcher through factories. The controllers share the
 * canvas handed in and are marked eager, while the builder and the launcher wait until something
 * resolves them. Several dependencies, such as the reward and booster services, may be bound after
 * this call, because the factories look them up only when they run.
 */
#include "game/Installers/Scene/LevelUpInstaller.h"

#include <memory>

#include "engine/Assets/AssetSystem.h"
#include "engine/DI/SignalBus.h"
#include "engine/Scene/ComponentRegistry.h"
#include "game/MVC_UI/Popups/LevelUp/Booster/LevelUpBoosterController.h"
#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpBoosterSlotController.h"
#include "game/MVC_UI/Popups/LevelUp/Default/LevelUpDefaultController.h"
#include "game/MVC_UI/Popups/LevelUp/FarmUpgrade/LevelUpFarmUpgradeController.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpScreenLauncher.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpTemplateBuilder.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Rewards/Animations/RewardLevelUpIconDatabase.h"
#include "game/Services/User/IUserDataEventListener.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

using Engine::DI::DiContainer;
using namespace QuorvexGames::Ramfold::Services;
namespace LevelUp = QuorvexGames::Ramfold::MVC::Popups::LevelUp;
using BoostersData = Configs::Providers::LocalConfig::ScriptableData::BoostersData;
using Rewards::Animations::RewardLevelUpIconDatabase;
using Rewards::Animations::RewardSpriteDatabase;

void InstallLevelUp(DiContainer& s, Engine::Scene::NodeRef canvas) {
    // The table is loaded during installation, not in a factory. Load hands out a pointer to const
    // data, and InstallBindings needs a mutable object, hence the cast.
    std::const_pointer_cast<RewardLevelUpIconDatabase>(
        Configs::Providers::LocalConfig::LocalAssetJson::Load<RewardLevelUpIconDatabase>())
        ->InstallBindings(s);
    s.Bind<LevelUp::LevelUpTemplateBuilder>().To<LevelUp::LevelUpTemplateBuilder>([](DiContainer& di) {
        return LevelUp::LevelUpTemplateBuilder::FromAssets(di.Resolve<Engine::Assets::AssetSystem>(),
                                                           di.Resolve<Engine::Scene::ComponentRegistry>());
    });

    // The order of these four eager bindings is the order in which the popups are created, so
    // moving one changes its place with the UI loader.
    s.Bind<LevelUp::LevelUpDefaultController>()
        .To<LevelUp::LevelUpDefaultController>([canvas](DiContainer& di) {
            // Audio is fetched with TryResolve, so the popup can be built in a container without
            // an audio service; the other dependencies are required. The container is passed
            // weakly because it owns the controller, and a strong pointer back would keep both
            // alive.
            return std::make_shared<LevelUp::LevelUpDefaultController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.TryResolve<Audio::IAudioService>(), di.Resolve<User::IUserService>(), di.Resolve<Analytics::IAnalytics>(),
                di.Resolve<User::IUserDataEventListener>(), di.Resolve<Engine::DI::SignalBus>(),
                di.Resolve<Rewards::IRewardService>(), di.Resolve<RewardSpriteDatabase>(), di.Resolve<BoostersData>(),
                di.Resolve<Boosters::IBoosterService>(), di.weak_from_this());
        })
        .NonLazy();
    s.Bind<LevelUp::LevelUpBoosterController>()
        .To<LevelUp::LevelUpBoosterController>([canvas](DiContainer& di) {
            // Takes the boosters data but, unlike the default popup, no reward sprites.
            return std::make_shared<LevelUp::LevelUpBoosterController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.TryResolve<Audio::IAudioService>(), di.Resolve<User::IUserService>(), di.Resolve<Analytics::IAnalytics>(),
                di.Resolve<User::IUserDataEventListener>(), di.Resolve<Engine::DI::SignalBus>(),
                di.Resolve<Rewards::IRewardService>(), di.Resolve<BoostersData>(), di.Resolve<Boosters::IBoosterService>(),
                di.weak_from_this());
        })
        .NonLazy();
    s.Bind<LevelUp::LevelUpFarmUpgradeController>()
        .To<LevelUp::LevelUpFarmUpgradeController>([canvas](DiContainer& di) {
            // Takes the reward sprites but neither the boosters data nor the container, so what
            // this popup needs from the container must be passed in here.
            return std::make_shared<LevelUp::LevelUpFarmUpgradeController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.TryResolve<Audio::IAudioService>(), di.Resolve<User::IUserService>(), di.Resolve<Analytics::IAnalytics>(),
                di.Resolve<User::IUserDataEventListener>(), di.Resolve<Engine::DI::SignalBus>(),
                di.Resolve<Rewards::IRewardService>(), di.Resolve<RewardSpriteDatabase>(),
                di.Resolve<Boosters::IBoosterService>());
        })
        .NonLazy();
    s.Bind<LevelUp::LevelUpBoosterSlotController>()
        .To<LevelUp::LevelUpBoosterSlotController>([canvas](DiContainer& di) {
            // The shortest list of the four: no audio, sprites, boosters data or container.
            return std::make_shared<LevelUp::LevelUpBoosterSlotController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<User::IUserService>(), di.Resolve<Analytics::IAnalytics>(),
                di.Resolve<User::IUserDataEventListener>(), di.Resolve<Engine::DI::SignalBus>(),
                di.Resolve<Rewards::IRewardService>(), di.Resolve<Boosters::IBoosterService>());
        })
        .NonLazy();

    // Not eager, so the launcher and its subscriptions, if it makes any, start with the first
    // resolve. It gets no popup controller; the UI loader is its link to them.
    s.Bind<LevelUp::LevelUpScreenLauncher>().To<LevelUp::LevelUpScreenLauncher>([](DiContainer& di) {
        return std::make_shared<LevelUp::LevelUpScreenLauncher>(
            di.Resolve<LevelStars::ILevelService>(), di.Resolve<UILoader::IUILoader>(), di.Resolve<Rewards::IRewardService>(),
            di.Resolve<Boosters::IBoosterService>(), di.Resolve<Engine::DI::SignalBus>());
    });
}

}  // namespace QuorvexGames::Ramfold::Installers::Scene
