/*
 * Connects the main menu's template components in two separate passes. Registration gives the
 * template loader a factory for each type name, and the bar's controller finds its view through a
 * deferred step. Injection later walks the built node tree and passes services from the container
 * to what it finds there, so it needs the finished tree.
 */
#include "game/MVC_UI/Screens/MainMenu/MainMenuComponents.h"

#include <string>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderComponents.h"
#include "game/MVC_UI/Screens/MainMenu/LevelStars/LevelStarsComponents.h"
#include "game/MVC_UI/Screens/MainMenu/BottomPanel/MenuBottomController.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/UILoader/IUILoader.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

using Engine::Scene::Node;
using Engine::Scene::TemplateContext;

void RegisterMainMenuComponents(Engine::Scene::ComponentRegistry& r) {
    ComponentPanels::UserHeader::RegisterUserHeaderComponents(r);
    LevelStars::RegisterLevelStarsComponents(r);
    r.Register("MenuBottomView", [](Node& n, const nlohmann::json&, TemplateContext&) { n.AddComponent<MenuBottomView>(); });
    r.Register("MenuBottomController", [](Node& n, const nlohmann::json&, TemplateContext& ctx) {
        auto* controller = &n.AddComponent<MenuBottomController>();
        // The view may be listed after the controller.
        ctx.Defer([controller, &n, &ctx] {
            // The step holds the node and the context by reference, so it has to run while both
            // still exist. When the view is missing, the error is recorded and the controller is
            // still given the null view.
            auto* view = n.GetComponent<MenuBottomView>();
            if (view == nullptr) ctx.Error(n, "MenuBottomController needs a MenuBottomView on its node");
            controller->SetView(view);
        });
    });
}

void InjectMainMenuComponents(Node& root, Engine::DI::DiContainer& container) {
    ComponentPanels::UserHeader::InjectUserHeaders(root, container);
    LevelStars::InjectLevelStars(root, container);
    std::vector<MenuBottomController*> bottoms;
    root.GetComponentsInChildren(bottoms, true);
    // A menu without a bottom bar ends here, before the service check, so it logs no error about
    // services it does not use.
    if (bottoms.empty()) return;
    const auto uiLoader = container.TryResolve<Services::UILoader::IUILoader>();
    const auto users = container.TryResolve<Services::User::IUserService>();
    const auto analytics = container.TryResolve<Services::Analytics::IAnalytics>();
    const auto levels = container.TryResolve<Services::LevelStars::ILevelService>();
    const auto bus = container.TryResolve<Engine::DI::SignalBus>();
    // All or nothing: one missing service leaves every bar without either Construct call, so no
    // bar is half supplied.
    if (!uiLoader || !users || !analytics || !levels || !bus) {
        DebugManager::WriteError(
            "[MainMenu] : the container lacks the UI loader, user, analytics, level service or signal bus; "
            "the bottom bar stays idle.");
        return;
    }
    // Optional for the bar: it plays no sound and reports no balance itself.
    const auto audio = container.TryResolve<Services::Audio::IAudioService>();
    const auto listener = container.TryResolve<Services::User::IUserDataEventListener>();
    for (auto* bottom : bottoms) {
        bottom->Construct(audio, uiLoader, users, analytics, listener);
        bottom->Construct(levels, bus);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu
