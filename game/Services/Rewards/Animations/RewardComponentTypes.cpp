/*
 * Registers a factory for each template name of the reward presentation components. A factory adds
 * its component to the node at once and reads any plain values, such as durations, straight from
 * the JSON. References to other nodes wait in ctx.Defer, because the nodes they name may not exist
 * while the tree is still being built. A reference that is absent or does not resolve leaves its
 * field as it was, and a found node without the needed component is reported through ctx.Error.
 */
#include "game/Services/Rewards/Animations/RewardComponentTypes.h"

#include <string>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "game/Services/Rewards/Animations/BoosterAnimation.h"
#include "game/Services/Rewards/Animations/RewardAnimationLauncher.h"
#include "game/Services/Rewards/Animations/RewardBoosterAnimation.h"
#include "game/Services/Rewards/Animations/RewardBoosterSlotAnimation.h"
#include "game/Services/Rewards/Animations/RewardCoinsAnimation.h"
#include "game/Services/Rewards/Animations/RewardFlockIncreaseAnimation.h"
#include "game/Services/Rewards/Animations/RewardItem.h"
#include "game/Services/Rewards/Animations/RewardStarsAnimation.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

namespace {

using Engine::Scene::Node;
using Engine::Scene::TemplateContext;
using json = nlohmann::json;

// Runs assign with the component of type T on the node at config[key], once the tree is built.
template <typename T, typename F>
void DeferComponent(Node& n, const json& c, TemplateContext& ctx, const char* key, F assign) {
    // The key is optional: without it the field stays unset and no error is reported.
    if (!c.contains(key)) return;
    const std::string path = ctx.String(n, c, key, "");
    // The path is copied, but n and ctx are held by reference and key as a bare pointer, so all
    // three must still be valid when the deferred step runs. The callers pass string literals as
    // key.
    ctx.Defer([&n, path, &ctx, key, assign] {
        Node* found = ctx.ResolveNode(n, path, key);
        if (found == nullptr) return;
        if (auto* component = found->GetComponent<T>()) {
            assign(component);
        } else {
            ctx.Error(n, "\"" + std::string(key) + "\" node \"" + path + "\" lacks the component it needs");
        }
    });
}

// Reads an optional list of node paths. A missing key gives an empty list silently, and a value
// that is not an array gives an empty list and an error. Bad elements are dropped one by one:
// ["a", 5, "b"] reports the 5 and returns "a" and "b".
std::vector<std::string> Paths(Node& n, const json& c, TemplateContext& ctx, const char* key) {
    std::vector<std::string> paths;
    const auto it = c.find(key);
    if (it == c.end()) return paths;
    if (!it->is_array()) {
        ctx.Error(n, "\"" + std::string(key) + "\" is not a list of node paths");
        return paths;
    }
    for (const auto& item : *it) {
        if (item.is_string()) {
            paths.push_back(item.get<std::string>());
        } else {
            ctx.Error(n, "\"" + std::string(key) + "\" holds something that is not a node path");
        }
    }
    return paths;
}

// Reads the settings shared by the components derived from RewardAnimationBase, so each of their
// factories calls it before its own fields.
void ReadBase(RewardAnimationBase& a, Node& n, const json& c, TemplateContext& ctx) {
    // The present duration serves as the default, so a template without the key keeps the value
    // the component was built with.
    a.SetDuration(ctx.Float(n, c, "duration", a.Duration()));
    if (!c.contains("objectAnimation")) return;
    const std::string path = ctx.String(n, c, "objectAnimation", "");
    RewardAnimationBase* self = &a;
    ctx.Defer([self, &n, path, &ctx] {
        if (Node* found = ctx.ResolveNode(n, path, "objectAnimation")) self->SetObjectAnimation(found);
    });
}

}  // namespace

void RegisterRewardComponents(Engine::Scene::ComponentRegistry& registry) {
    registry.Register("RewardAnimationLauncher", [](Node& n, const json& c, TemplateContext& ctx) {
        auto* self = &n.AddComponent<RewardAnimationLauncher>();
        const auto paths = Paths(n, c, ctx, "rewardAnimations");
        // The launcher is filled only here, in the order the template lists the paths. Entries
        // that fail are skipped, so the list can be shorter than the template's.
        ctx.Defer([self, &n, paths, &ctx] {
            std::vector<RewardAnimationBase*> animations;
            for (const auto& path : paths) {
                Node* found = ctx.ResolveNode(n, path, "rewardAnimations");
                if (found == nullptr) continue;
                // Looked up by the base type, so the launcher does not need to know which concrete
                // animation sits on the node.
                if (auto* animation = found->GetComponent<RewardAnimationBase>()) {
                    animations.push_back(animation);
                } else {
                    ctx.Error(n, "\"rewardAnimations\" node \"" + path + "\" has no reward animation");
                }
            }
            self->SetRewardAnimations(animations);
        });
    });
    registry.Register("RewardCoinsAnimation", [](Node& n, const json& c, TemplateContext& ctx) {
        auto* self = &n.AddComponent<RewardCoinsAnimation>();
        ReadBase(*self, n, c, ctx);
        DeferComponent<Engine::UI::Text>(n, c, ctx, "coinsRewardAmountText",
                                         [self](Engine::UI::Text* t) { self->SetCoinsRewardAmountText(t); });
    });
    registry.Register("RewardStarsAnimation", [](Node& n, const json& c, TemplateContext& ctx) {
        auto* self = &n.AddComponent<RewardStarsAnimation>();
        ReadBase(*self, n, c, ctx);
        // Each star count falls back to one second on its own; a "duration" in the template does
        // not change these three.
        self->SetStarDurations(ctx.Float(n, c, "oneStarDuration", 1.0F), ctx.Float(n, c, "twoStarDuration", 1.0F),
                               ctx.Float(n, c, "threeStarDuration", 1.0F));
        const auto paths = Paths(n, c, ctx, "stars");
        ctx.Defer([self, &n, paths, &ctx] {
            std::vector<Node*> stars;
            for (const auto& path : paths) {
                // A path that does not resolve leaves no gap, so later stars move up: with "a",
                // "missing" and "c", node "c" becomes the second star and lights for an amount of
                // 2.
                if (Node* found = ctx.ResolveNode(n, path, "stars")) stars.push_back(found);
            }
            self->SetStars(stars);
        });
    });
    registry.Register("RewardBoosterAnimation", [](Node& n, const json& c, TemplateContext& ctx) {
        auto* self = &n.AddComponent<RewardBoosterAnimation>();
        ReadBase(*self, n, c, ctx);
        DeferComponent<BoosterAnimation>(n, c, ctx, "oneBoosterAnimation",
                                         [self](BoosterAnimation* a) { self->SetOneBoosterAnimation(a); });
    });
    registry.Register("RewardBoosterSlotAnimation", [](Node& n, const json& c, TemplateContext& ctx) {
        // The template name is that of the outer class, but the component added is the nested
        // RewardBoosterAnimation, which has no fields beyond the shared ones.
        ReadBase(n.AddComponent<RewardBoosterSlotAnimation::RewardBoosterAnimation>(), n, c, ctx);
    });
    registry.Register("RewardFlockIncreaseAnimation", [](Node& n, const json& c, TemplateContext& ctx) {
        auto* self = &n.AddComponent<RewardFlockIncreaseAnimation>();
        ReadBase(*self, n, c, ctx);
        DeferComponent<Engine::UI::Text>(n, c, ctx, "newLimitText",
                                         [self](Engine::UI::Text* t) { self->SetNewLimitText(t); });
    });
    registry.Register("BoosterAnimation", [](Node& n, const json& c, TemplateContext& ctx) {
        auto* self = &n.AddComponent<BoosterAnimation>();
        DeferComponent<Engine::UI::Image>(n, c, ctx, "boosterImage", [self](Engine::UI::Image* i) { self->SetImage(i); });
        DeferComponent<Engine::UI::Text>(n, c, ctx, "boosterAmountText",
                                         [self](Engine::UI::Text* t) { self->SetAmountText(t); });
    });
    registry.Register("RewardItem", [](Node& n, const json& c, TemplateContext& ctx) {
        auto* self = &n.AddComponent<RewardItem>();
        DeferComponent<Engine::UI::Text>(n, c, ctx, "amount", [self](Engine::UI::Text* t) { self->SetAmountText(t); });
        DeferComponent<Engine::UI::Image>(n, c, ctx, "image", [self](Engine::UI::Image* i) { self->SetImage(i); });
    });
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
