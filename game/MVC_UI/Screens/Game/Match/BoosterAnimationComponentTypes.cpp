/*
 * Registers factories that turn template JSON into booster shape components. A factory adds its
 * component and reads plain values at once, but only notes the paths to other nodes. Those are
 * resolved in deferred callbacks, because a path may name a node that is not built yet. Bad JSON
 * or a node without the wanted component is reported through the template context, and the
 * reference is left out.
 */
#include "game/MVC_UI/Screens/Game/Match/BoosterAnimationComponentTypes.h"

#include <string>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "game/MVC_UI/Screens/Game/Match/BoosterAnimatorsContainer.h"
#include "game/MVC_UI/Screens/Game/Match/TileOverlayHighlight.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

namespace {

using Engine::Scene::ComponentRef;
using Engine::Scene::Node;
using Engine::Scene::TemplateContext;
using json = nlohmann::json;

// A missing key gives an empty list without an error. In a list, entries that are not strings are
// reported and dropped, and the rest keep their order.
std::vector<std::string> Paths(Node& n, const json& c, TemplateContext& ctx, const char* key) {
    std::vector<std::string> out;
    const auto it = c.find(key);
    if (it == c.end()) return out;
    if (!it->is_array()) {
        ctx.Error(n, std::string("\"") + key + "\" is not a list of node paths");
        return out;
    }
    for (const auto& item : *it) {
        if (item.is_string()) {
            out.push_back(item.get<std::string>());
        } else {
            ctx.Error(n, std::string("\"") + key + "\" holds something that is not a node path");
        }
    }
    return out;
}

// Each path's component of type T, in order, once the tree is built; a node without one is an error.
template <typename T>
void DeferComponents(Node& n, const json& c, TemplateContext& ctx, const char* key,
                     std::vector<ComponentRef<T>>& target) {
    const auto paths = Paths(n, c, ctx, key);
    auto* out = &target;
    // The callback holds n, ctx and the target by address, so all three must still be in place
    // when the deferred work runs.
    ctx.Defer([&n, &ctx, paths, key, out] {
        for (const auto& path : paths) {
            Node* found = ctx.ResolveNode(n, path, key);
            // A path that fails adds no entry, so later ones move up: if the second of three
            // fails, the third lands at index 1. Lists read by index need every path to resolve.
            if (found == nullptr) continue;
            if (T* component = found->GetComponent<T>()) {
                out->emplace_back(component);
            } else {
                ctx.Error(n, "\"" + std::string(key) + "\" node \"" + path + "\" lacks the component it needs");
            }
        }
    });
}

// An empty fallback makes the key optional: without it the reference stays empty and nothing is
// reported. The fallback "." stands for the empty path, which a plain empty fallback could not ask
// for.
template <typename T>
void DeferComponent(Node& n, const json& c, TemplateContext& ctx, const char* key, ComponentRef<T>& target,
                    const std::string& fallback) {
    if (!c.contains(key) && fallback.empty()) return;
    const std::string path = ctx.String(n, c, key, fallback == "." ? "" : fallback);
    auto* out = &target;
    ctx.Defer([&n, &ctx, path, key, out] {
        Node* found = ctx.ResolveNode(n, path, key);
        if (found == nullptr) return;
        if (T* component = found->GetComponent<T>()) {
            *out = component;
        } else {
            ctx.Error(n, "\"" + std::string(key) + "\" node \"" + path + "\" lacks the component it needs");
        }
    });
}

// H needs _sortingShift and _spriteRenderers members. Without a "sortingShift" key the component
// keeps its own default.
template <typename H>
void RegisterHighlight(Engine::Scene::ComponentRegistry& registry, const char* type) {
    registry.Register(type, [](Node& n, const json& c, TemplateContext& ctx) {
        auto& highlight = n.AddComponent<H>();
        highlight._sortingShift = ctx.Int(n, c, "sortingShift", highlight._sortingShift);
        DeferComponents(n, c, ctx, "spriteRenderers", highlight._spriteRenderers);
    });
}

}  // namespace

void RegisterBoosterAnimationComponents(Engine::Scene::ComponentRegistry& registry,
                                        std::shared_ptr<Engine::Tween::TweenManager> tweens) {
    // The factory keeps a shared reference to the tween manager and gives it to each container it
    // makes.
    registry.Register("BoosterAnimatorsContainer", [tweens](Node& n, const json& c, TemplateContext& ctx) {
        auto& container = n.AddComponent<BoosterAnimatorsContainer>();
        container.Construct(tweens);
        DeferComponents(n, c, ctx, "animators", container._animators);
    });
    registry.Register("BoosterAnimator", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& animator = n.AddComponent<BoosterAnimator>();
        // Without a path the animator sits on the shape's own node.
        DeferComponent(n, c, ctx, "animator", animator._animator, ".");
        DeferComponent(n, c, ctx, "highlight", animator._highlight, "");
    });
    RegisterHighlight<OverlayHighlight>(registry, "OverlayHighlight");
    RegisterHighlight<TileOverlayHighlight>(registry, "TileOverlayHighlight");
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
