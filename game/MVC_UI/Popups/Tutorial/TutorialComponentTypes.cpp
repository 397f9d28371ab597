/*
 * Teaches the template loader to build the tutorial overlay from JSON. Each registered function
 * adds its components to the node at once and reads plain values straight away, but links to other
 * nodes wait in ctx.Defer, because the nodes they name may not exist yet. DeferNode resolves such
 * a path later, and DeferComponent builds on it to fetch a component from the node found. Where a
 * view and a controller share a node, the controller is given its view immediately.
 */
#include "game/MVC_UI/Popups/Tutorial/TutorialComponentTypes.h"

#include <string>

#include "game/MVC_UI/Popups/Tutorial/Components/Hand/HandController.h"
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/HandDraggableTweener.h"
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/HandView.h"
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/Mentor.h"
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/SheepMentorController.h"
#include "game/MVC_UI/Popups/Tutorial/Step/TutorialStepController.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial {
namespace {

using Engine::Scene::ComponentRef;
using Engine::Scene::Node;
using Engine::Scene::TemplateContext;
using json = nlohmann::json;
using namespace Components::Hand;
using namespace Components::SheepMentor;

// The node at config[key] ("" the node itself), once the tree is built; an absent key is left alone.
template <typename F>
void DeferNode(Node& n, const json& c, TemplateContext& ctx, const char* key, F assign) {
    if (!c.contains(key)) return;
    // The path is read now and copied into the deferred step, so the JSON is not needed later. The
    // node, the context and the key text are held by reference or pointer and must live until that
    // step runs.
    const std::string path = ctx.String(n, c, key, "");
    ctx.Defer([&n, path, &ctx, key, assign] {
        Node* found = path.empty() ? &n : ctx.ResolveNode(n, path, key);
        if (found != nullptr) assign(*found);
    });
}

template <typename T>
void DeferComponent(Node& n, const json& c, TemplateContext& ctx, const char* key, ComponentRef<T>& target) {
    // The deferred step writes through this pointer, so the target must keep its address until
    // then. The callers pass fields of components they have just added. If the component is not
    // found, the target keeps its value and an error names the key and the node.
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

// Must run before a template that uses these type names is built. The names are the contract with
// the template files, so renaming one here means changing the templates too.
void RegisterTutorialComponents(Engine::Scene::ComponentRegistry& registry,
                                std::shared_ptr<Engine::Tween::TweenManager> tweens) {
    registry.Register("TutorialView", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& view = n.AddComponent<TutorialView>();
        const auto it = c.find("steps");
        // The view component has already been added at this point, so a missing or malformed list
        // leaves an overlay without panels rather than no overlay.
        if (it == c.end() || !it->is_array()) {
            ctx.Error(n, "TutorialView has no \"steps\" list");
            return;
        }
        for (const auto& entry : *it) {
            if (!entry.is_object()) {
                ctx.Error(n, "a TutorialView step is not an object");
                continue;
            }
            // An entry without an id gets -1, which equals HIDE_ALL_STEP_ID.
            // TutorialView::UpdateView returns on that id before its search, so such a panel is
            // never picked there, though it is still hidden with the others.
            const int stepId = ctx.Int(n, entry, "stepId", -1);
            auto* self = &view;
            DeferNode(n, entry, ctx, "panel", [self, stepId, &n, &ctx](Node& found) {
                auto* controller = found.GetComponent<Step::TutorialStepController>();
                if (controller == nullptr) {
                    ctx.Error(n, "step panel \"" + found.Name() + "\" has no TutorialStep");
                    return;
                }
                // Entries are added only once their panel is resolved, so the list stays empty
                // until the deferred steps run. An entry with no \"panel\" key adds nothing and
                // reports nothing.
                self->_stepControllers.push_back({stepId, controller});
            });
        }
    });
    registry.Register("TutorialStep", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& view = n.AddComponent<Step::TutorialStepView>();
        auto& controller = n.AddComponent<Step::TutorialStepController>();
        controller.SetView(&view);
        DeferComponent(n, c, ctx, "animator", view._stepAnimator);
        DeferComponent(n, c, ctx, "tapToContinue", view._tapToContinueBtn);
        DeferComponent(n, c, ctx, "mentor", controller._sheepMentor);
        DeferComponent(n, c, ctx, "hand", controller._handController);
        const std::string pointsAt = ctx.String(n, c, "handPointsAt", "");
        const std::string dragsFrom = ctx.String(n, c, "handDragsFrom", "");
        auto* self = &controller;
        // This reads _handController, which the deferred \"hand\" step fills, so it is queued
        // after that one. With no hand, or no HandView on the hand's node, both settings are
        // dropped without an error. With a HandView but no tweener, only handPointsAt is stored.
        ctx.Defer([self, pointsAt, dragsFrom] {
            HandController* hand = self->_handController.Get();
            HandView* handView = hand != nullptr ? hand->GetNode().GetComponent<HandView>() : nullptr;
            if (handView == nullptr) return;
            handView->_pointAt = pointsAt;
            if (HandDraggableTweener* tweener = handView->_handDraggableTweener.Get()) tweener->_startAt = dragsFrom;
        });
    });
    registry.Register("TutorialHand", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& view = n.AddComponent<HandView>();
        auto& controller = n.AddComponent<HandController>();
        controller.SetView(&view);
        controller._isDraggable = ctx.Bool(n, c, "draggable", false);
        // The field's present value is passed as the fallback, so a template that omits the key
        // keeps the default set in the class. The tweener's settings below work the same way.
        view._secondsBeforeHandAppear = ctx.Float(n, c, "secondsBeforeAppear", view._secondsBeforeHandAppear);
        auto* self = &view;
        DeferComponent(n, c, ctx, "animator", view._handAnimator);
        DeferNode(n, c, ctx, "raycastMask", [self](Node& found) { self->_raycastMask = found.Ref(); });
        DeferNode(n, c, ctx, "maskHole", [self](Node& found) { self->_maskHole = found.Ref(); });
        DeferNode(n, c, ctx, "handObject", [self](Node& found) { self->_handObject = found.Ref(); });
        DeferComponent(n, c, ctx, "handImage", view._handImage);
        DeferComponent(n, c, ctx, "tweener", view._handDraggableTweener);
    });
    // The lambda holds its own shared pointer, so the tween manager stays alive as long as this
    // registration does, and every tweener built from it gets the same manager.
    registry.Register("HandDraggableTweener", [tweens](Node& n, const json& c, TemplateContext& ctx) {
        auto& t = n.AddComponent<HandDraggableTweener>(tweens);
        t._startPosition = ctx.Vector(n, c, "startPosition", t._startPosition);
        t._animationDuration = ctx.Float(n, c, "animationDuration", t._animationDuration);
        t._moveDelay = ctx.Float(n, c, "moveDelay", t._moveDelay);
        t._animationRepeatDelay = ctx.Float(n, c, "animationRepeatDelay", t._animationRepeatDelay);
        t._isContinued = ctx.Bool(n, c, "isContinued", t._isContinued);
        auto* self = &t;
        DeferNode(n, c, ctx, "body", [self](Node& found) { self->bodyRect = found.Ref(); });
        DeferComponent(n, c, ctx, "animator", t._handAnimator);
    });
    registry.Register("SheepMentor", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& view = n.AddComponent<SheepMentorView>();
        auto& controller = n.AddComponent<SheepMentorController>();
        controller.SetView(&view);
        auto* self = &view;
        DeferNode(n, c, ctx, "mentorParent", [self](Node& found) { self->_mentorParent = found.Ref(); });
    });
    registry.Register("Mentor", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& mentor = n.AddComponent<Mentor>();
        DeferComponent(n, c, ctx, "animator", mentor._animator);
        DeferComponent(n, c, ctx, "bubbleText", mentor._bubbleText);
    });
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial
