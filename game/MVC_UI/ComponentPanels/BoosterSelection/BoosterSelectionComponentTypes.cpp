/*
 * Teaches the component registry to build the booster slot panel and its slots from template JSON.
 * Each registered callback adds its component and reads plain values at once, but puts off links
 * to other nodes and components through TemplateContext::Defer until the tree is built. The Defer
 * helpers share that second step: one follows a path from the config, the other pairs a controller
 * with the view on its own node. Problems go to the context's error report and building carries
 * on, leaving the link in question unset.
 */
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSelectionComponentTypes.h"

#include <string>

#include "engine/Scene/ComponentRegistry.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotGameController.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotInventoryController.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotPreGameController.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionController.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

namespace {

using Engine::Scene::ComponentRef;
using Engine::Scene::Node;
using Engine::Scene::TemplateContext;
using json = nlohmann::json;

// The component of type T on the node at config[key], once the tree is built.
template <typename T>
void DeferComponent(Node& n, const json& c, TemplateContext& ctx, const char* key, ComponentRef<T>& target) {
    // An absent key is no error here: the reference keeps its initial value, so a caller that
    // needs the key must check for it itself.
    if (!c.contains(key)) return;
    const std::string path = ctx.String(n, c, key, "");
    // The deferred step writes through this pointer and uses the node and context by reference, so
    // all three must outlive the build. The path is copied because it is a local; the key is kept
    // as a bare pointer, which works because callers pass string literals.
    ComponentRef<T>* out = &target;
    ctx.Defer([&n, path, &ctx, key, out] {
        Node* found = ctx.ResolveNode(n, path, key);
        if (found == nullptr) return;
        if (auto* component = found->GetComponent<T>()) {
            *out = component;
        } else {
            ctx.Error(n, "\"" + std::string(key) + "\" node \"" + path + "\" lacks the component it needs");
        }
    });
}

// A controller draws through the view on its own node.
template <typename Controller, typename View>
void DeferOwnView(Controller& controller, Node& n, TemplateContext& ctx, const char* viewType) {
    Controller* self = &controller;
    // Looking the view up later means a template may list the controller before its view, and the
    // controller still finds it.
    ctx.Defer([self, &n, &ctx, viewType] {
        if (auto* view = n.GetComponent<View>()) {
            self->SetView(view);
        } else {
            ctx.Error(n, std::string("the node has no ") + viewType + " for its controller");
        }
    });
}

// The slot kinds differ only in their controller class, so one callback serves them all. Each is
// paired with the same BoosterSlotView type, and a further kind needs just one more call with its
// class and template name.
template <typename Controller>
void RegisterSlotKind(Engine::Scene::ComponentRegistry& registry, const char* type) {
    registry.Register(type, [](Node& n, const json& c, TemplateContext& ctx) {
        auto& controller = n.AddComponent<Controller>();
        controller.contextName = ctx.String(n, c, "contextName", "");
        DeferOwnView<Controller, BoosterSlotView>(controller, n, ctx, "BoosterSlotView");
    });
}

}  // namespace

void RegisterBoosterSelectionComponents(Engine::Scene::ComponentRegistry& registry) {
    registry.Register("BoosterSlotSelectionView", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& view = n.AddComponent<BoosterSlotSelectionView>();
        view._slotTemplate = ctx.String(n, c, "slotTemplate", "");
        // The error does not stop the build: the view stays on the node with an empty template
        // name, and its slot parent is still looked up.
        if (view._slotTemplate.empty()) ctx.Error(n, "BoosterSlotSelectionView has no \"slotTemplate\"");
        const std::string parent = ctx.String(n, c, "slotParent", "");
        auto* self = &view;
        ctx.Defer([self, &n, &ctx, parent] {
            // The parent is stored as a node reference, not a component, so the general helper
            // above does not fit here.
            if (Node* found = ctx.ResolveNode(n, parent, "slotParent")) self->_slotParent = found->Ref();
        });
    });
    registry.Register("BoosterSlotSelectionController", [](Node& n, const json&, TemplateContext& ctx) {
        auto& controller = n.AddComponent<BoosterSlotSelectionController>();
        DeferOwnView<BoosterSlotSelectionController, BoosterSlotSelectionView>(controller, n, ctx,
                                                                               "BoosterSlotSelectionView");
    });
    registry.Register("BoosterSlotView", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& view = n.AddComponent<BoosterSlotView>();
        DeferComponent(n, c, ctx, "slotAnimator", view._slotAnimator);
        DeferComponent(n, c, ctx, "boosterImage", view._boosterImage);
        DeferComponent(n, c, ctx, "amountValueText", view._amountValueText);
        DeferComponent(n, c, ctx, "capValueText", view._capValueText);
        DeferComponent(n, c, ctx, "slotButton", view._slotButton);
        DeferComponent(n, c, ctx, "removeBoosterFromSlot", view._removeBoosterFromSlot);
        DeferComponent(n, c, ctx, "animator", view._animator);
        DeferComponent(n, c, ctx, "amountAnimator", view._amountAnimator);
        DeferComponent(n, c, ctx, "canvas", view._canvas);
        // The view's current value is passed as the default, so a template without the key keeps
        // the order set in the class.
        view._regularOrder = ctx.Int(n, c, "regularOrder", view._regularOrder);
        view._overlayOrder = ctx.Int(n, c, "overlayOrder", view._overlayOrder);
        // The picture is the one link a slot must have. Its absence is reported here because
        // DeferComponent passes over missing keys silently.
        if (!c.contains("boosterImage")) ctx.Error(n, "BoosterSlotView has no \"boosterImage\"");
    });
    RegisterSlotKind<BoosterSlotPreGameController>(registry, "BoosterSlotPreGameController");
    RegisterSlotKind<BoosterSlotGameController>(registry, "BoosterSlotGameController");
    RegisterSlotKind<BoosterSlotInventoryController>(registry, "BoosterSlotInventoryController");
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection
