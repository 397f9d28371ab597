/*
 * Connects the development cheats to the game through two hooks. RegisterCheats hands both
 * functions to the development-build registry, so the game can call them without naming the cheats
 * itself. BindCheats makes the popup's controller available in a container, and SetUpCheatsPanel
 * equips the main menu's panel node with the view and controller that open that popup.
 */
#include "dev/Installers/CheatsInstaller.h"

#include <memory>

#include "dev/MVC_UI/ComponentPanels/CheatsPanel/CheatsPanelController.h"
#include "dev/MVC_UI/Popups/Cheats/CheatsController.h"
#include "engine/DI/SignalBus.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Environment/DevelopmentBuild.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Audio/IAudioService.h"

namespace QuorvexGames::Ramfold::Installers::Dev {

using Engine::DI::DiContainer;
namespace S = QuorvexGames::Ramfold::Services;
using CheatsController = MVC::Popups::Cheats::CheatsController;
using CheatsPanelController = MVC::ComponentPanels::CheatsPanel::CheatsPanelController;
using CheatsPanelView = MVC::ComponentPanels::CheatsPanel::CheatsPanelView;

void BindCheats(DiContainer& s, Engine::Scene::NodeRef canvas) {
    // The factory copies the canvas reference, because it runs after this function's parameter may
    // be gone. NonLazy asks the container to create the controller without waiting for someone to
    // resolve it.
    s.Bind<CheatsController>()
        .To<CheatsController>([canvas](DiContainer& di) {
            return std::make_shared<CheatsController>(
                canvas, di.Resolve<S::UILoader::IUILoader>(), di.Resolve<S::AssetLoader::IAssetLoader>(),
                di.Resolve<S::User::IUserService>(), di.Resolve<S::LevelStars::ILevelService>(),
                di.Resolve<S::Configs::IConfigService>(), di.Resolve<S::User::IUserDataEventListener>(),
                di.Resolve<S::Analytics::IAnalytics>(), di.Resolve<S::LiveOps::ILiveOpsService>(),
                di.Resolve<Engine::DI::SignalBus>(), di.Resolve<S::Rewards::IRewardService>(),
                di.Resolve<S::Boosters::IBoosterService>());
        })
        .NonLazy();
}

void SetUpCheatsPanel(Engine::Scene::Node& mainMenuView, DiContainer& container) {
    Engine::Scene::Node* panel = mainMenuView.Find("CheatsPanel");
    if (panel == nullptr) {
        DebugManager::WriteError("[CheatsPanel] : the main menu has no CheatsPanel node; the cheats cannot be opened.");
        return;
    }
    // Without the loader a tap could open nothing, so this is checked before any component is
    // added and a failure leaves the node as it was.
    const auto uiLoader = container.TryResolve<S::UILoader::IUILoader>();
    if (!uiLoader) {
        DebugManager::WriteError("[CheatsPanel] : the container lacks the UI loader; the cheats cannot be opened.");
        return;
    }
    auto* view = panel->GetComponent<CheatsPanelView>();
    if (view == nullptr) view = &panel->AddComponent<CheatsPanelView>();
    auto* controller = panel->GetComponent<CheatsPanelController>();
    // A second call for the same menu stops here, so Construct does not run again and taps are not
    // subscribed twice.
    if (controller != nullptr) return;  // set up already
    controller = &panel->AddComponent<CheatsPanelController>();
    // The view must be set before Construct, which starts the initialization that reads the view
    // to subscribe to its taps.
    controller->SetView(view);
    // The UI loader is the one service tested above; the others come from TryResolve and are
    // passed on without a check.
    controller->Construct(container.TryResolve<S::Audio::IAudioService>(), uiLoader,
                          container.TryResolve<S::User::IUserService>(), container.TryResolve<S::Analytics::IAnalytics>(),
                          container.TryResolve<S::User::IUserDataEventListener>());
    panel->SetActive(true);
}

void RegisterCheats() {
    Environment::RegisterDevelopmentBuild({&BindCheats, &SetUpCheatsPanel});
}

}  // namespace QuorvexGames::Ramfold::Installers::Dev
