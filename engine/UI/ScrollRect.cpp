/*
 * Scrolls a content node behind a viewport by changing its anchored position. Drag events and the
 * glide after release both go through MoveContent, which applies the axis switches, clamps and
 * raises the change event. Clamping and normalized positions rest on Bounds, which puts both
 * rectangles in the viewport's space. Tick measures the time between drag events while dragging
 * and otherwise runs the glide.
 */
#include "engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/UI/DrawOrder.h"

namespace Engine::UI {

// Falls back to this component's own node when no viewport is set.
Scene::Node* ScrollRect::ViewportNode() const {
    if (Scene::Node* v = Viewport.Get()) return v;
    return &GetNode();
}

bool ScrollRect::Bounds(Scene::RectF& content, Scene::RectF& view) const {
    Scene::Node* c = Content.Get();
    Scene::Node* v = ViewportNode();
    if (c == nullptr || v == nullptr) return false;
    view = v->LocalRect();
    // The content's rectangle brought into the viewport's space.
    const Affine2D toView = v->WorldMatrix().Inverse() * c->WorldMatrix();
    const Scene::RectF r = c->LocalRect();
    // Two opposite corners suffice while the content is not rotated against the viewport; min and
    // fabs handle a negative scale.
    const Vec2 a = toView.Apply({r.X, r.Y});
    const Vec2 b = toView.Apply({r.XMax(), r.YMax()});
    content = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)};
    return true;
}

// Returns the correction that brings the content back, or zero when nothing is to be done. Content
// from 20 to 320 in a view from 0 to 100 gives -20.
Scene::Vec2 ScrollRect::ClampOffset() const {
    Scene::RectF content;
    Scene::RectF view;
    if (MovementType != Movement::Clamped || !Bounds(content, view)) return {};
    const Scene::Node* c = Content.Get();
    Vec2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        float min = axis == 0 ? content.X : content.Y;
        float max = axis == 0 ? content.XMax() : content.YMax();
        const float vmin = axis == 0 ? view.X : view.Y;
        const float vmax = axis == 0 ? view.XMax() : view.YMax();
        const float pivot = axis == 0 ? c->Pivot().X : c->Pivot().Y;
        const float extra = (vmax - vmin) - (max - min);
        // The spare room is added to the content's range by pivot. Content 10 to 70 in a view 0 to
        // 100 with pivot 0 counts as 10 to 110 and moves by -10; with pivot 1 it counts as -30 to
        // 70 and moves by 30.
        if (extra > 0.0F) {  // smaller than the viewport: it stays at its pivot's side
            min -= extra * pivot;
            max += extra * (1.0F - pivot);
        }
        float o = 0.0F;
        if (min > vmin) {
            o = vmin - min;
        } else if (max < vmax) {
            o = vmax - max;
        }
        if (axis == 0) {
            offset.X = o;
        } else {
            offset.Y = o;
        }
    }
    return offset;
}

// Moves first and corrects afterwards, since the clamp measures the content where it now stands.
// Only an axis that hit its limit loses its speed.
void ScrollRect::MoveContent(Vec2 delta) {
    Scene::Node* c = Content.Get();
    if (c == nullptr) return;
    if (!Horizontal) delta.X = 0.0F;
    if (!Vertical) delta.Y = 0.0F;
    c->SetAnchoredPosition(c->AnchoredPosition() + delta);
    const Vec2 fix = ClampOffset();
    if (fix.X != 0.0F || fix.Y != 0.0F) {
        c->SetAnchoredPosition(c->AnchoredPosition() + fix);
        if (fix.X != 0.0F) _velocity.X = 0.0F;
        if (fix.Y != 0.0F) _velocity.Y = 0.0F;
    }
    OnValueChanged.Raise(NormalizedPosition());
}

// Gives 0 where the minimum edges meet and 1 where the maximum edges meet: content -50 to 250 in a
// view 0 to 100 gives 50 / 200 = 0.25. An axis with no room to scroll gives 0.
Vec2 ScrollRect::NormalizedPosition() const {
    Scene::RectF content;
    Scene::RectF view;
    if (!Bounds(content, view)) return {};
    Vec2 out;
    const float freeX = content.Width - view.Width;
    const float freeY = content.Height - view.Height;
    out.X = freeX > 0.0F ? (view.X - content.X) / freeX : 0.0F;
    out.Y = freeY > 0.0F ? (view.Y - content.Y) / freeY : 0.0F;
    return out;
}

// Inverts NormalizedPosition: 0.25 with 200 free puts the content's edge 50 before the view's. An
// axis without free room stays put.
void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Scene::RectF content;
    Scene::RectF view;
    Scene::Node* c = Content.Get();
    if (c == nullptr || !Bounds(content, view)) return;
    const float freeX = content.Width - view.Width;
    const float freeY = content.Height - view.Height;
    Vec2 delta;
    if (freeX > 0.0F) delta.X = (view.X - freeX * position.X) - content.X;
    if (freeY > 0.0F) delta.Y = (view.Y - freeY * position.Y) - content.Y;
    c->SetAnchoredPosition(c->AnchoredPosition() + delta);
    OnValueChanged.Raise(NormalizedPosition());
}

// Taking hold of the content stops a running glide.
void ScrollRect::OnBeginDrag(Input::PointerEventData& /*e*/) {
    _dragging = true;
    _velocity = {};
    _dragVelocity = {};
    _sinceDrag = 0.0F;
}

void ScrollRect::OnDrag(Input::PointerEventData& e) {
    if (!_dragging || !IsActiveAndEnabled()) return;
    // Screen pixels to the content parent's units.
    const Scene::Node* c = Content.Get();
    const Scene::Node* parent = c != nullptr ? c->Parent() : nullptr;
    if (parent == nullptr) return;
    const Vec2 delta = ScreenFromLocal(*parent).Inverse().ApplyVector(e.Delta);
    // Speed over the time since the previous drag event, for the glide after release.
    _dragVelocity = delta / std::max(_sinceDrag, 1.0F / 120.0F);
    // Tick adds to this until the next event. The floor of 1/120 s avoids dividing by zero when
    // two events share a frame.
    _sinceDrag = 0.0F;
    MoveContent(delta);
}

void ScrollRect::OnEndDrag(Input::PointerEventData& /*e*/) {
    _dragging = false;
    _velocity = Inertia ? _dragVelocity : Vec2{};
    _dragVelocity = {};
}

void ScrollRect::Tick(float deltaTime) {
    if (_dragging) {
        _sinceDrag += deltaTime;
        return;
    }
    // The glide ends once both axes are below one unit per second.
    if (!Inertia || (std::fabs(_velocity.X) < 1.0F && std::fabs(_velocity.Y) < 1.0F)) {
        _velocity = {};
        return;
    }
    // The rate is the share of speed kept per second, so the decay does not depend on frame
    // length: 0.25 over half a second keeps 0.5.
    const float keep = std::pow(DecelerationRate, deltaTime);
    _velocity = _velocity * keep;
    MoveContent(_velocity * deltaTime);
}

}  // namespace Engine::UI
