/*
 * Registers the factories that build the match HUD's two view and controller pairs. A factory adds
 * both components to its node at once, but leaves binding and construction to a deferred step.
 * That step binds the view, gives it to the controller, asks the provider for services and only
 * then constructs the controller, whose start-up needs all of these in place.
 */
#include "game/MVC_UI/Screens/Game/Animators/MatchHudComponentTypes.h"

#include <string>

#include "engine/Scene/ComponentRegistry.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/Game/Animators/MatchAnimatorController.h"
#include "game/MVC_UI/Screens/Game/MatchTopBar/MatchTopBarController.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {
namespace {

using Engine::Scene::Node;
using Engine::Scene::TemplateContext;
using json = nlohmann::json;

// Without a provider, out keeps its empty defaults and fails the same check. Only the match
// service is tested; the other services are passed on as they are, null or not.
bool Resolve(const MatchHudServicesProvider& provider, MatchHudServices& out, const char* type) {
    if (provider) out = provider();
    if (out.MatchService) return true;
    DebugManager::WriteError(std::string("[MatchHud] : ") + type + " has no match service; it stays still.");
    return false;
}

}  // namespace

void RegisterMatchHudComponentTypes(Engine::Scene::ComponentRegistry& r,
                                    std::shared_ptr<Engine::Tween::TweenManager> tweens,
                                    std::shared_ptr<Services::Audio::IAudioService> audioService,
                                    MatchHudServicesProvider services) {
    // Captures are copies because the factory runs after this function has returned, possibly for
    // several HUDs.
    r.Register("MatchAnimatorController", [tweens, audioService, services](Node& n, const json&, TemplateContext& ctx) {
        auto& view = n.AddComponent<MatchAnimatorView>();
        auto& controller = n.AddComponent<MatchAnimatorController>();
        view.SetTweens(tweens);
        // The deferred step may run after a component was destroyed, so it holds references that
        // then give null. The node n is captured plainly and used only once both components on it
        // are known to be alive.
        Engine::Scene::ComponentRef<MatchAnimatorView> viewRef(&view);
        Engine::Scene::ComponentRef<MatchAnimatorController> controllerRef(&controller);
        // The animators and sliders it binds sit on later nodes.
        ctx.Defer([&n, viewRef, controllerRef, audioService, services] {
            MatchAnimatorView* v = viewRef.Get();
            MatchAnimatorController* c = controllerRef.Get();
            if (v == nullptr || c == nullptr) return;
            v->Bind(n);
            c->SetView(v);
            MatchHudServices s;
            if (!Resolve(services, s, "MatchAnimatorController")) return;
            // The base services go in first; the second overload starts the initialisation, so it
            // must come last.
            c->Construct(audioService, s.UILoader, s.UserService, s.Analytics, s.UserDataEventListener);
            c->Construct(s.MatchService, s.GameplayTimeService, s.ConfigService);
        });
    });
    r.Register("MatchTopBarController", [audioService, services](Node& n, const json&, TemplateContext& ctx) {
        auto& view = n.AddComponent<MatchTopBarView>();
        auto& controller = n.AddComponent<MatchTopBarController>();
        Engine::Scene::ComponentRef<MatchTopBarView> viewRef(&view);
        Engine::Scene::ComponentRef<MatchTopBarController> controllerRef(&controller);
        ctx.Defer([&n, viewRef, controllerRef, audioService, services] {
            MatchTopBarView* v = viewRef.Get();
            MatchTopBarController* c = controllerRef.Get();
            if (v == nullptr || c == nullptr) return;
            v->Bind(n);
            c->SetView(v);
            MatchHudServices s;
            if (!Resolve(services, s, "MatchTopBarController")) return;
            c->Construct(audioService, s.UILoader, s.UserService, s.Analytics, s.UserDataEventListener);
            c->Construct(s.MatchService, s.UserService, s.Avatars);
        });
    });
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game
