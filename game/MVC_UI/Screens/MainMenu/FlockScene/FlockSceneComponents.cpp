/*
 * Builds the meadow's components from template data and later supplies them with services.
 * RegisterFlockSceneComponents gives the registry one builder per component name; each reads its
 * settings at once and defers the links to other nodes or components. InjectFlockScene then works
 * on the finished tree, where it finds the spawners and constructs them from the container.
 */
#include "game/MVC_UI/Screens/MainMenu/FlockScene/FlockSceneComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/AnimatorComponent.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFacade.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFlockRegistry.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFlockSpawner.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepView.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

using Engine::Scene::Node;
using Engine::Scene::TemplateContext;

namespace {
// The names a template may write as a sound's "state"; None is also the fallback handed to the
// lookup.
const std::vector<std::pair<const char*, SheepAnimationState>> STATE_NAMES = {
    {"Idle", SheepAnimationState::Idle},   {"TurnLeft", SheepAnimationState::TurnLeft},
    {"TurnRight", SheepAnimationState::TurnRight}, {"Sleep", SheepAnimationState::Sleep},
    {"Chew", SheepAnimationState::Chew},   {"Sit", SheepAnimationState::Sit},
    {"None", SheepAnimationState::None},   {"Born", SheepAnimationState::Born},
};
}  // namespace

void RegisterFlockSceneComponents(Engine::Scene::ComponentRegistry& r) {
    r.Register("SheepFlockSpawner", [](Node& n, const nlohmann::json& c, TemplateContext& ctx) {
        auto* spawner = &n.AddComponent<SheepFlockSpawner>();
        const std::string area = ctx.String(n, c, "spawnArea", "");
        const std::string flock = ctx.String(n, c, "flock", "");
        // The paths are copied because these locals end before the callback runs, while the node
        // and the context are held by reference and must still exist then.
        ctx.Defer([spawner, &n, &ctx, area, flock] {
            Node* areaNode = ctx.ResolveNode(n, area, "spawnArea");
            Node* flockNode = ctx.ResolveNode(n, flock, "flock");
            // A path that finds no node becomes an empty reference, so the spawner is still given
            // both arguments.
            spawner->SetSpawnArea(areaNode != nullptr ? areaNode->Ref() : Engine::Scene::NodeRef(),
                                  flockNode != nullptr ? flockNode->Ref() : Engine::Scene::NodeRef());
        });
    });
    r.Register("SheepView", [](Node& n, const nlohmann::json& c, TemplateContext& ctx) {
        auto* view = &n.AddComponent<SheepView>();
        // The component's own value is passed as the default, which keeps the defaults in one
        // place, the SheepView class.
        view->transitionAnimationDelay = ctx.Float(n, c, "transitionAnimationDelay", view->transitionAnimationDelay);
        view->restState = ctx.String(n, c, "restState", view->restState);
        std::vector<SheepSoundData> sounds;
        // A missing "sounds" key is allowed and gives an empty list; only a value of another type
        // is reported.
        if (const auto it = c.find("sounds"); it != c.end() && it->is_array()) {
            for (const auto& entry : *it) {
                if (!entry.is_object()) {
                    ctx.Error(n, "a SheepView sound is not an object");
                    // Only the bad entry is dropped: a list of object, number, object still yields
                    // two sounds.
                    continue;
                }
                SheepSoundData sound;
                sound._animationState = ctx.Enum(n, entry, "state", STATE_NAMES, SheepAnimationState::None);
                sound._soundId = ctx.String(n, entry, "soundId", "");
                sounds.push_back(std::move(sound));
            }
        } else if (it != c.end()) {
            ctx.Error(n, "SheepView \"sounds\" is not a list");
        }
        view->SetSheepSounds(std::move(sounds));
        // The Animator may be listed after the view.
        ctx.Defer([view, &n] { view->SetAnimator(n.GetComponent<Engine::UI::AnimatorComponent>()); });
    });
}

void InjectFlockScene(Node& root, Engine::DI::DiContainer& container) {
    std::vector<SheepFlockSpawner*> spawners;
    root.GetComponentsInChildren(spawners, true);
    // A tree without spawners ends here, before the container is asked for anything.
    if (spawners.empty()) return;
    const auto users = container.TryResolve<Services::User::IUserService>();
    const auto factory = container.TryResolve<SheepFacade::Factory>();
    const auto registry = container.TryResolve<SheepFlockRegistry>();
    const auto group = container.TryResolve<SheepFlockGroup>();
    const auto random = container.TryResolve<ISheepRandom>();
    // The random source is not part of this test, so its absence does not stop the spawners; the
    // other four are needed together, and without one of them no spawner is constructed.
    if (!users || !factory || !registry || !group) {
        DebugManager::WriteError(
            "[SheepFlockSpawner] : the container lacks the user service, the sheep factory, the flock registry or "
            "the sheep group; the meadow stays empty.");
        return;
    }
    for (auto* spawner : spawners) {
        // The order matters: the group gets its node, then the pool is resolved just to have it
        // built, its result being dropped, and the spawner is constructed last, when the sheep are
        // ready.
        group->SetNode(spawner->FlockGroupNode());
        // The pool builds its sheep now, under the group, before any is spawned.
        container.Resolve<SheepFacadePool>();
        spawner->Construct(users, factory, registry, random);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene
