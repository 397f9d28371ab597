#pragma once

#include "engine/Input/PointerEvents.h"
#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"

namespace Engine::UI {

// Drags its content inside the viewport (clipped by a RectMask2D on the
// viewport). Clamped keeps the content covering the viewport; with inertia
// the content glides on after a release and slows down.
class ScrollRect : public Scene::Component,
                   public Input::IBeginDragHandler,
                   public Input::IDragHandler,
                   public Input::IEndDragHandler {
public:
    enum class Movement { Unrestricted, Clamped };
    ScrollRect() { WantTicks(); }

    Scene::NodeRef Content;
    Scene::NodeRef Viewport;  // none: this node
    bool Horizontal = false;
    bool Vertical = true;
    Movement MovementType = Movement::Clamped;
    bool Inertia = true;
    float DecelerationRate = 0.135F;  // velocity left after one second
    Reactive::Event<Scene::Vec2> OnValueChanged;

    // 0..1 per axis: x 0 left, y 0 bottom.
    Scene::Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Scene::Vec2 position);
    Scene::Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    void OnBeginDrag(Input::PointerEventData& e) override;
    void OnDrag(Input::PointerEventData& e) override;
    void OnEndDrag(Input::PointerEventData& e) override;

protected:
    void Tick(float deltaTime) override;

private:
    Scene::Node* ViewportNode() const;
    // Content and viewport bounds in the viewport's space.
    bool Bounds(Scene::RectF& content, Scene::RectF& view) const;
    Scene::Vec2 ClampOffset() const;
    void MoveContent(Scene::Vec2 delta);
    bool _dragging = false;
    Scene::Vec2 _velocity{};
    Scene::Vec2 _dragVelocity{};
    float _sinceDrag = 0.0F;
};

}  // namespace Engine::UI
