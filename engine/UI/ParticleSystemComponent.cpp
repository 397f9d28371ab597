/*
 * Connects a particle emitter to the node tree: it starts bursts, advances the emitter when no
 * shared system does, forwards collisions and draws the live particles. The emitter holds the
 * particles, and this component reads them afresh at each draw. The collision subscription made on
 * awake captures this component and is dropped on destroy.
 */
#include "engine/UI/ParticleSystemComponent.h"

#include <utility>

namespace Engine::UI {

ParticleSystemComponent::ParticleSystemComponent(Particles::EmitterSettings settings,
                                                 std::shared_ptr<Particles::ParticleSystem> system)
    : _ownTick(!system),
      _emitter(system ? system->Create(settings) : std::make_shared<Particles::ParticleEmitter>(settings)) {
    RaycastTarget = false;
    // A shared particle system moves its emitters itself.
    if (_ownTick) WantTicks();
}

void ParticleSystemComponent::OnAwake() {
    _collisions = _emitter->OnCollision.Subscribe([this](const Particles::Particle& p) { Collided(p); });
}

void ParticleSystemComponent::OnEnable() {
    if (PlayOnEnable) Burst();
}

void ParticleSystemComponent::Tick(float deltaTime) {
    if (_ownTick) _emitter->Update(deltaTime);
}

// The emitter is held by shared pointer and may outlive this component, so the handler that
// captures it is removed before the particles are cleared.
void ParticleSystemComponent::OnDestroy() {
    _collisions.Dispose();
    _emitter->Clear();
}

void ParticleSystemComponent::Burst(Particles::Vector2 origin, int count) { _emitter->Burst(origin, count); }

void ParticleSystemComponent::Collided(const Particles::Particle& particle) {
    if (IsDestroyed()) return;
    Scene::Node& node = GetNode();
    // Indexes and rereads the size on each pass because a handler may add components, which could
    // invalidate an iterator.
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
        Scene::Component* c = node.Components()[i].get();
        if (c->IsDestroyed()) continue;
        if (auto* handler = dynamic_cast<IParticleCollisionHandler*>(c)) handler->OnParticleCollision(particle);
    }
}

void ParticleSystemComponent::Draw(const GraphicDrawContext& ctx) {
    if (_emitter->Particles().empty()) return;
    // Looks the sprite up only when the key changes. The key is stored first, so whatever Find
    // returns is kept until then.
    if (!SpriteKey.empty() && SpriteKey != _cachedKey && ctx.Sprites != nullptr) {
        _cachedKey = SpriteKey;
        _sprite = ctx.Sprites->Find(SpriteKey);
    }
    const auto sprite = SpriteKey.empty() ? nullptr : _sprite;
    const Render::Color base = EffectiveColor(ctx.Alpha);
    for (const auto& p : _emitter->Particles()) {
        const Render::Color color = Multiply(base, p.Tint);
        if (color.A <= 0.0F) continue;
        const float half = p.Size * 0.5F;
        const RectF local{p.Position.X - half, p.Position.Y - half, p.Size, p.Size};
        // Placed as a rect around the local origin, then moved to the particle.
        const Affine2D m = ctx.ScreenFromLocal * Affine2D::Translate({local.Center().X, local.Center().Y});
        // For size 8 at (10, 20) the matrix moves to (10, 20) and the rectangle spans -4 to 4,
        // which keeps the particle centred under rotation.
        const auto place = PlaceForRenderer(m, {-half, -half, p.Size, p.Size}, ctx.ScreenHeight);
        if (!sprite) {
            ctx.Renderer.FillRect(place.Dest, color);
            continue;
        }
        Render::SpriteDraw draw;
        draw.Picture = sprite;
        draw.Dest = place.Dest;
        draw.Tint = color;
        draw.RotationDegrees = place.RotationDegrees;
        draw.Pivot = place.Pivot;
        ctx.Renderer.DrawSprite(draw);
    }
}

}  // namespace Engine::UI
