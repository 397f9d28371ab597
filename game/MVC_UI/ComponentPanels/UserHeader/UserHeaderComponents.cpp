/*
 * Makes the user header usable from view templates and gives it its services.
 * RegisterUserHeaderComponents adds the factories that build view and controller and join them;
 * InjectUserHeaders later finds the controllers in a built tree, resolves the services once and
 * shares them among all headers. Injection must follow the building, because Construct starts
 * initialisation, which works with the joined view.
 */
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderComponents.h"

#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderController.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/UILoader/IUILoader.h"
#include "game/Services/User/IUserDataEventListener.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader {

using Engine::Scene::Node;
using Engine::Scene::TemplateContext;
using HeaderViewType = Services::Configs::ScriptableData::HeaderViewType;

void RegisterUserHeaderComponents(Engine::Scene::ComponentRegistry& r) {
    r.Register("UserHeaderView", [](Node& n, const nlohmann::json&, TemplateContext&) { n.AddComponent<UserHeaderView>(); });
    r.Register("UserHeaderController", [](Node& n, const nlohmann::json& c, TemplateContext& ctx) {
        auto* controller = &n.AddComponent<UserHeaderController>();
        // MainMenu is handed over as the fallback as well as being one of the two accepted names.
        controller->SetHeaderViewType(ctx.Enum<HeaderViewType>(
            n, c, "headerViewType", {{"MainMenu", HeaderViewType::MainMenu}, {"Shop", HeaderViewType::Shop}},
            HeaderViewType::MainMenu));
        // The view may be listed after the controller.
        ctx.Defer([controller, &n, &ctx] {
            // Looked up late and on the same node. A missing view is reported, and null is still
            // passed to SetView.
            auto* view = n.GetComponent<UserHeaderView>();
            if (view == nullptr) ctx.Error(n, "UserHeaderController needs a UserHeaderView on its node");
            controller->SetView(view);
        });
    });
}

void InjectUserHeaders(Node& root, Engine::DI::DiContainer& container) {
    std::vector<UserHeaderController*> headers;
    root.GetComponentsInChildren(headers, true);
    // A tree without headers stops here, so it logs nothing about missing services.
    if (headers.empty()) return;
    const auto users = container.TryResolve<Services::User::IUserService>();
    const auto configs = container.TryResolve<Services::Configs::IConfigService>();
    const auto assets = container.TryResolve<Services::AssetLoader::IAssetLoader>();
    const auto avatars = container.TryResolve<Player::ProfileAvatarsDatabase>();
    // All four are required together; with one missing, none of the headers is constructed.
    if (!users || !configs || !assets || !avatars) {
        DebugManager::WriteError(
            "[UserHeader] : the container lacks the user service, configuration service, asset loader or avatar "
            "list; the header stays idle.");
        return;
    }
    // Without these the header still counts; its buttons log that they open nothing.
    const auto uiLoader = container.TryResolve<Services::UILoader::IUILoader>();
    const auto analytics = container.TryResolve<Services::Analytics::IAnalytics>();
    const auto audio = container.TryResolve<Services::Audio::IAudioService>();
    const auto listener = container.TryResolve<Services::User::IUserDataEventListener>();
    const auto tweens = container.TryResolve<Engine::Tween::TweenManager>();
    for (auto* header : headers) {
        // Order matters: tweens go to the view first, then the five-argument Construct supplies
        // the base services, and the four-argument one comes last because it starts Initialize.
        if (UserHeaderView* view = header->GetNode().GetComponent<UserHeaderView>()) view->SetTweens(tweens);
        header->Construct(audio, uiLoader, users, analytics, listener);
        header->Construct(assets, avatars, configs, users);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader
