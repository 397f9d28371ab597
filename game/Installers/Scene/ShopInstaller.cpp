/*
 * Sets up the shop in three steps: the sprite database loaded from local JSON adds its own
 * bindings, the templates get a factory over the asset system and component registry, and the
 * screen controller is bound eagerly.
 */
#include "game/Installers/Scene/ShopInstaller.h"

#include "engine/Assets/AssetSystem.h"
#include "engine/DI/SignalBus.h"
#include "engine/Scene/ComponentRegistry.h"
#include "game/MVC_UI/Screens/Shop/ShopController.h"
#include "game/MVC_UI/Screens/Shop/ShopTemplates.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/Rewards/Data/ShopSpritesDatabase.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

using Engine::DI::DiContainer;
namespace Shop = QuorvexGames::Ramfold::MVC::Screens::Shop;
using namespace QuorvexGames::Ramfold::Services;

void ShopInstaller::InstallBindings(DiContainer& s) {
    // Load hands out a pointer to const, and the cast lets InstallBindings be called on that same
    // object rather than on a copy.
    std::const_pointer_cast<Rewards::Data::ShopSpritesDatabase>(
        Configs::Providers::LocalConfig::LocalAssetJson::Load<Rewards::Data::ShopSpritesDatabase>())
        ->InstallBindings(s);
    s.Bind<Shop::ShopTemplates>().To<Shop::ShopTemplates>([](DiContainer& di) {
        return Shop::ShopTemplates::FromAssets(di.Resolve<Engine::Assets::AssetSystem>(),
                                               di.Resolve<Engine::Scene::ComponentRegistry>());
    });
    // The local copy lets the factory capture the canvas handle alone; capturing the member would
    // capture this, tying the factory to the installer's lifetime.
    const auto canvas = _canvas;
    s.Bind<Shop::ShopController>()
        .To<Shop::ShopController>([canvas](DiContainer& di) {
            // The container is passed as a weak pointer, so the controller does not keep alive the
            // container that made it.
            return std::make_shared<Shop::ShopController>(
                canvas, di.Resolve<UILoader::IUILoader>(), di.Resolve<AssetLoader::IAssetLoader>(),
                di.Resolve<Analytics::IAnalytics>(), di.Resolve<Configs::IConfigService>(), di.Resolve<User::IUserService>(),
                di.Resolve<User::IUserDataEventListener>(), di.Resolve<Engine::DI::SignalBus>(), di.weak_from_this());
        })
        .NonLazy();
}

}  // namespace QuorvexGames::Ramfold::Installers::Scene
