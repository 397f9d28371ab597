/*
 * Registers the template builders for the animator and the particle system. Each builder reads the
 * node's JSON through the template context and attaches one component, giving it the shared
 * services it runs on. A missing controller key or a malformed collision rectangle is reported on
 * the node, and the component is still added.
 */
#include "engine/UI/AnimationComponents.h"

#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/ParticleSystemComponent.h"

namespace Engine::UI {
namespace {

using Scene::Node;
using Scene::TemplateContext;
using json = nlohmann::json;

// Reads a [min, max] pair through the two-number vector reader; the ends are not swapped here when
// min is the larger.
Particles::Range ReadRange(Node& n, const json& c, TemplateContext& ctx, const char* key, Particles::Range fallback) {
    const Vec2 v = ctx.Vector(n, c, key, {fallback.Min, fallback.Max});
    return {v.X, v.Y};
}

}  // namespace

void RegisterAnimationComponents(Scene::ComponentRegistry& registry, const AnimationServices& services) {
    // Captured by value, so the shared services live as long as the registry keeps this builder.
    registry.Register("Animator", [services](Node& n, const json& c, TemplateContext& ctx) {
        const std::string key = ctx.String(n, c, "controller", "");
        if (key.empty()) ctx.Error(n, "Animator has no \"controller\"");
        AnimatorComponent::Add(n, services, key);
    });
    registry.Register("ParticleSystem", [services](Node& n, const json& c, TemplateContext& ctx) {
        // Apart from the seed, the settings' own defaults serve as fallbacks, so an absent key
        // leaves its field as constructed.
        Particles::EmitterSettings s;
        s.BurstCount = ctx.Int(n, c, "burstCount", s.BurstCount);
        s.Lifetime = ReadRange(n, c, ctx, "lifetime", s.Lifetime);
        s.StartSpeed = ReadRange(n, c, ctx, "startSpeed", s.StartSpeed);
        s.StartSize = ReadRange(n, c, ctx, "startSize", s.StartSize);
        s.StartColorMin = ctx.Color(n, c, "startColorMin", s.StartColorMin);
        s.StartColorMax = ctx.Color(n, c, "startColorMax", s.StartColorMax);
        s.DirectionDegrees = ctx.Float(n, c, "direction", s.DirectionDegrees);
        s.SpreadDegrees = ctx.Float(n, c, "spread", s.SpreadDegrees);
        s.ShapeRadius = ctx.Float(n, c, "shapeRadius", s.ShapeRadius);
        const Vec2 gravity = ctx.Vector(n, c, "gravity", {s.Gravity.X, s.Gravity.Y});
        s.Gravity = {gravity.X, gravity.Y};
        s.Drag = ctx.Float(n, c, "drag", s.Drag);
        s.FadeOut = ctx.Bool(n, c, "fadeOut", s.FadeOut);
        s.DieOnCollision = ctx.Bool(n, c, "dieOnCollision", s.DieOnCollision);
        // Without the key the seed is fixed at 1, not random. A negative seed wraps to a large
        // unsigned value: -1 becomes 18446744073709551615.
        s.Seed = static_cast<std::uint64_t>(ctx.Int(n, c, "seed", 1));
        if (const auto it = c.find("collisionRect"); it != c.end()) {
            // [0, 10, 200, 50] becomes x 0, y 10, width 200, height 50. The size is tested before
            // the elements are read, and any other shape leaves CollisionRect at its default.
            if (it->is_array() && it->size() == 4 && (*it)[0].is_number() && (*it)[1].is_number() &&
                (*it)[2].is_number() && (*it)[3].is_number()) {
                s.CollisionRect = Render::Rect{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                                               (*it)[3].get<float>()};
            } else {
                ctx.Error(n, "\"collisionRect\" is not [x, y, width, height]");
            }
        }
        auto& p = n.AddComponent<ParticleSystemComponent>(s, services.Particles);
        p.SpriteKey = ctx.String(n, c, "sprite", "");
        p.Color = ctx.Color(n, c, "color", p.Color);
        p.PlayOnEnable = ctx.Bool(n, c, "playOnEnable", false);
    });
}

}  // namespace Engine::UI
