/*
 * Connects the level bar and its stars to the scene in two steps: registration lets templates
 * create the components by name, and injection later searches a built node tree and hands over
 * services from the container. Stars need only the level service, while a bar needs six services
 * and can work without five more. The controller's second Construct overload starts the bar, so
 * everything else must be in place before it.
 */
#include "game/MVC_UI/Screens/MainMenu/LevelStars/LevelStarsComponents.h"

#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/TweenManager.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/MainMenu/LevelStars/LevelStarsController.h"
#include "game/MVC_UI/Screens/MainMenu/LevelStars/Star.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/UILoader/IUILoader.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars {

using Engine::Scene::Node;
using Engine::Scene::TemplateContext;

void RegisterLevelStarsComponents(Engine::Scene::ComponentRegistry& r) {
    r.Register("LevelStarsView", [](Node& n, const nlohmann::json&, TemplateContext&) { n.AddComponent<LevelStarsView>(); });
    r.Register("LevelStarsController", [](Node& n, const nlohmann::json&, TemplateContext& ctx) {
        auto* controller = &n.AddComponent<LevelStarsController>();
        // The view may be listed after the controller.
        ctx.Defer([controller, &n, &ctx] {
            auto* view = n.GetComponent<LevelStarsView>();
            if (view == nullptr) ctx.Error(n, "LevelStarsController needs a LevelStarsView on its node");
            controller->SetView(view);
        });
    });
    r.Register("Star", [](Node& n, const nlohmann::json&, TemplateContext&) { n.AddComponent<Star>(); });
}

void InjectLevelStars(Node& root, Engine::DI::DiContainer& container) {
    std::vector<Star*> stars;
    root.GetComponentsInChildren(stars, true);
    std::vector<LevelStarsController*> bars;
    root.GetComponentsInChildren(bars, true);
    // Leaves before the container is asked for anything, so a tree without these components
    // resolves no service and logs no error.
    if (stars.empty() && bars.empty()) return;
    const auto levels = container.TryResolve<Services::LevelStars::ILevelService>();
    // Stars are served before the bar's checks, so a container that lacks, say, the sprite table
    // still gives them the level service. The pointer may be null here.
    for (auto* star : stars) star->Construct(levels);
    if (bars.empty()) return;
    const auto bus = container.TryResolve<Engine::DI::SignalBus>();
    const auto users = container.TryResolve<Services::User::IUserService>();
    const auto launcher = container.TryResolve<Popups::LevelUp::LevelUpScreenLauncher>();
    const auto icons = container.TryResolve<Services::Rewards::Animations::RewardLevelUpIconDatabase>();
    const auto sprites = container.TryResolve<Services::Rewards::Animations::RewardSpriteDatabase>();
    // One missing service keeps every bar under root from being constructed, since they all share
    // the same set.
    if (!levels || !bus || !users || !launcher || !icons || !sprites) {
        DebugManager::WriteError(
            "[LevelStars] : the container lacks the level or user service, the signal bus, the level-up launcher or "
            "the reward icon tables; the level bar stays idle.");
        return;
    }
    // Optional for the bar: it plays no sound and reports no balance.
    const auto audio = container.TryResolve<Services::Audio::IAudioService>();
    const auto uiLoader = container.TryResolve<Services::UILoader::IUILoader>();
    const auto analytics = container.TryResolve<Services::Analytics::IAnalytics>();
    const auto listener = container.TryResolve<Services::User::IUserDataEventListener>();
    const auto tweens = container.TryResolve<Engine::Tween::TweenManager>();
    for (auto* bar : bars) {
        // The view chooses between animating and jumping by whether it has tweens, so it gets them
        // before its controller can start.
        if (auto* view = bar->GetNode().GetComponent<LevelStarsView>()) view->SetTweens(tweens);
        bar->Construct(audio, uiLoader, users, analytics, listener);
        // This overload launches Initialize, which reads the user data, so the call with the user
        // service has to come first.
        bar->Construct(levels, bus, launcher, icons, sprites);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars
