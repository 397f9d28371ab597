/*
 * Registers factories that build TileView and SheepMover components from JSON templates. Each
 * factory adds the component to the node first and then overwrites its fields, passing the current
 * value as the fallback, so an absent key leaves the component's own default. Values that stand
 * alone are read at once, while references to other nodes are resolved in a deferred step.
 */
#include "game/MVC_UI/Screens/Game/Match/MatchComponentTypes.h"

#include <string>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/SpriteRenderer.h"
#include "engine/Tween/CurveJson.h"
#include "game/MVC_UI/Components/UISoundActiveElement.h"
#include "game/MVC_UI/Screens/Game/Match/SheepMover.h"
#include "game/MVC_UI/Screens/Game/Match/TileView.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

using Engine::Scene::Node;
using Engine::Scene::TemplateContext;
using json = nlohmann::json;

void RegisterMatchComponents(Engine::Scene::ComponentRegistry& r) {
    r.Register("TileView", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& view = n.AddComponent<TileView>();
        view.endGameReveardAnimation = ctx.String(n, c, "endGameReveardAnimation", view.endGameReveardAnimation);
    });
    r.Register("SheepMover", [](Node& n, const json& c, TemplateContext& ctx) {
        auto& mover = n.AddComponent<SheepMover>();
        mover._animationTime = ctx.Float(n, c, "animationTime", mover._animationTime);
        mover._moveDelay = ctx.Float(n, c, "moveDelay", mover._moveDelay);
        mover.squeezeScale = ctx.Float(n, c, "squeezeScale", mover.squeezeScale);
        mover.squeezeScaleTime = ctx.Float(n, c, "squeezeScaleTime", mover.squeezeScaleTime);
        mover.enhancementScale = ctx.Float(n, c, "enhancementScale", mover.enhancementScale);
        mover.enhancementScaleTime = ctx.Float(n, c, "enhancementScaleTime", mover.enhancementScaleTime);
        mover._rotationValue.Z = ctx.Float(n, c, "rotation", mover._rotationValue.Z);
        mover._rotationDelay = ctx.Float(n, c, "rotationDelay", mover._rotationDelay);
        // The curve is replaced only when it parses. A bad one is reported on the node, and the
        // mover keeps the curve it was built with.
        if (const auto it = c.find("arc"); it != c.end()) {
            std::string error;
            if (auto curve = Engine::Tween::CurveFromJson(*it, &error)) {
                mover._additiveYAnimation = *curve;
            } else {
                ctx.Error(n, "\"arc\" is not a curve: " + error);
            }
        }
        SheepMover* self = &mover;
        std::vector<std::string> layerUp;
        // Anything but an array counts as an empty list, and entries that are not strings are
        // skipped.
        if (const auto it = c.find("layerUp"); it != c.end() && it->is_array()) {
            for (const auto& v : *it) {
                if (v.is_string()) layerUp.push_back(v.get<std::string>());
            }
        }
        const std::string sound = ctx.String(n, c, "sound", "");
        // Paths may name nodes that do not exist yet while this one is being built, so the lookup
        // waits. The paths are copied into the callback, but the mover, the node and the context
        // are held by pointer or reference and must still exist when it runs.
        ctx.Defer([self, &n, &ctx, layerUp, sound] {
            for (const auto& path : layerUp) {
                if (Node* found = ctx.ResolveNode(n, path, "layerUp")) {
                    // A node without a SpriteRenderer is passed over silently, unlike a sound node
                    // without its element, which is reported below.
                    if (auto* sprite = found->GetComponent<Engine::Scene::SpriteRenderer>()) self->_layerUpList.emplace_back(sprite);
                }
            }
            if (sound.empty()) return;
            if (Node* found = ctx.ResolveNode(n, sound, "sound")) {
                auto* element = found->GetComponent<Components::UISoundActiveElement>();
                if (element == nullptr) {
                    ctx.Error(n, "\"sound\" node \"" + found->Name() + "\" has no UISoundActiveElement");
                    return;
                }
                // The sound element sits on another node and can be destroyed before the mover, so
                // the handler holds a ComponentRef and does nothing once it is empty.
                const Engine::Scene::ComponentRef<Components::UISoundActiveElement> ref(element);
                self->PlayUISound.Add([ref] {
                    if (auto* e = ref.Get()) e->PlaySound();
                });
            }
        });
    });
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match
