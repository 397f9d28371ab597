/*
 * Binds the popup's controller as an eager entry whose factory collects the services from the
 * container and captures the canvas by value, so the handle stays usable after this function
 * returns.
 */
#include "game/Installers/Scene/NotEnoughSheepInstaller.h"

#include "game/MVC_UI/Popups/NotEnoughSheep/NotEnoughSheepController.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

using namespace QuorvexGames::Ramfold::Services;
using Engine::DI::DiContainer;

void InstallNotEnoughSheep(DiContainer& s, Engine::Scene::NodeRef canvas) {
    s.Bind<MVC::Popups::NotEnoughSheepController>()
        .To<MVC::Popups::NotEnoughSheepController>([canvas](DiContainer& di) {
            // Audio comes through TryResolve, so the popup can be made where no audio service is
            // bound and the controller may get null for it; the other services are requested with
            // Resolve.
            return std::make_shared<MVC::Popups::NotEnoughSheepController>(
                canvas, di.TryResolve<Audio::IAudioService>(), di.Resolve<User::IUserService>(),
                di.Resolve<LevelStars::ILevelService>(), di.Resolve<UILoader::IUILoader>(),
                di.Resolve<Configs::IConfigService>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<User::IUserDataEventListener>());
        })
        .NonLazy();
}

}  // namespace QuorvexGames::Ramfold::Installers::Scene
