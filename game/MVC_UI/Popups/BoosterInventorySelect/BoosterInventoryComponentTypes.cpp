/*
 * Registers the two component types from which a template builds a booster entry. Each factory
 * adds its component at once, but defers its references to other nodes until the tree is built,
 * since a path may name a node that does not exist yet. DeferNode resolves the path and hands the
 * node on; DeferComponent builds on it to take a component from that node.
 */
#include "game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventoryComponentTypes.h"

#include <string>

#include "engine/Scene/ComponentRegistry.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/SelectBoosterController.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

namespace {

using Engine::Scene::ComponentRef;
using Engine::Scene::Node;
using Engine::Scene::TemplateContext;
using json = nlohmann::json;

// The node at config[key], once the tree is built; a missing key is an error when required.
template <typename F>
void DeferNode(Node& n, const json& c, TemplateContext& ctx, const char* key, F assign) {
    // The error is reported at once and nothing is deferred, so the target field keeps its
    // default.
    if (!c.contains(key)) {
        ctx.Error(n, std::string("has no \"") + key + "\"");
        return;
    }
    const std::string path = ctx.String(n, c, key, "");
    // The path is a local and is copied into the callback. The node, the context and the key's
    // characters are not copied, so they must still be there when the deferred step runs.
    ctx.Defer([&n, path, &ctx, key, assign] {
        if (Node* found = ctx.ResolveNode(n, path, key)) assign(*found);
    });
}

template <typename T>
void DeferComponent(Node& n, const json& c, TemplateContext& ctx, const char* key, ComponentRef<T>& target) {
    // The callback writes through this pointer into the component's own field, so the component
    // must stay at its address until then.
    ComponentRef<T>* out = &target;
    DeferNode(n, c, ctx, key, [out, &n, &ctx, key](Node& found) {
        if (auto* component = found.GetComponent<T>()) {
            *out = component;
        } else {
            ctx.Error(n, "\"" + std::string(key) + "\" node \"" + found.Name() + "\" lacks the component it needs");
        }
    });
}

}  // namespace

void RegisterBoosterInventoryComponents(Engine::Scene::ComponentRegistry& registry) {
    registry.Register("SelectBoosterView", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& view = n.AddComponent<SelectBoosterView>();
        DeferComponent(n, c, ctx, "selectBoosterButton", view._selectBoosterButton);
        DeferComponent(n, c, ctx, "boosterImage", view._boosterImage);
        auto* self = &view;
        // The locker is kept as a node, not as a component, so it goes through DeferNode directly.
        DeferNode(n, c, ctx, "lockerImage", [self](Node& found) { self->_lockerImage = found.Ref(); });
        DeferComponent(n, c, ctx, "counterText", view._counterText);
        DeferComponent(n, c, ctx, "buyButton", view._buyButton);
        DeferComponent(n, c, ctx, "buyButtonBoosterImage", view._buyButtonBoosterImage);
        DeferComponent(n, c, ctx, "buyButtonText", view._buyButtonText);
        DeferComponent(n, c, ctx, "animator", view._animator);
    });
    registry.Register("SelectBoosterController", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& controller = n.AddComponent<SelectBoosterController>();
        auto* self = &controller;
        DeferNode(n, c, ctx, "coinsAnimation", [self](Node& found) { self->_coinsAnimation = found.Ref(); });
        DeferComponent(n, c, ctx, "amountText", controller._amountText);
        // Deferred so that the order in which the node gets its view and its controller does not
        // matter. Both must sit on the same node.
        ctx.Defer([self, &n, &ctx] {
            if (auto* view = n.GetComponent<SelectBoosterView>()) {
                self->SetView(view);
            } else {
                ctx.Error(n, "the node has no SelectBoosterView for its controller");
            }
        });
    });
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
