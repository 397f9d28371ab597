/*
 * Binds the settings controller under its concrete class and supplies the separate key by which
 * the UI loader is asked for it. The binding is eager, and its factory takes the match service
 * beside the usual UI services, so the match service has to be resolvable when the controller is
 * made.
 */
#include "game/Installers/Scene/SettingsPopupInstaller.h"

#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Popups/Settings/SettingsController.h"
#include "game/MVC_UI/Screens/Game/ISettingsController.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/UILoader/IUILoader.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

using Engine::DI::DiContainer;
namespace Services = QuorvexGames::Ramfold::Services;

void SettingsPopupInstaller::Install(DiContainer& container, Engine::Scene::NodeRef canvas) {
    container.Bind<MVC::Popups::SettingsController>()
        .To<MVC::Popups::SettingsController>([canvas](DiContainer& di) {
            return std::make_shared<MVC::Popups::SettingsController>(
                canvas, di.Resolve<Services::UILoader::IUILoader>(), di.Resolve<Services::AssetLoader::IAssetLoader>(),
                di.Resolve<Services::Audio::IAudioService>(), di.Resolve<Services::User::IUserService>(),
                di.Resolve<Services::Configs::IConfigService>(), di.Resolve<GamePlay::MatchService>(),
                di.Resolve<Services::Analytics::IAnalytics>(), di.Resolve<Services::User::IUserDataEventListener>());
        })
        .NonLazy();
}

// The key is built from the ISettingsController interface, while Install binds only the concrete
// class, so callers can ask the loader for the popup without including its controller.
Services::UILoader::ControllerType SettingsPopupInstaller::PopupType() {
    return Services::UILoader::ControllerType::Of<MVC::Screens::Game::ISettingsController>();
}

}  // namespace QuorvexGames::Ramfold::Installers::Scene
