/*
 * Turns pointer events into pressed state, clicks, toggles and slider values, and shows that state
 * on a target graphic. Presses, clicks and slider drags first ask IsInteractable, which joins the
 * control's own flag, its active state and the canvas groups on its node and above. UpdateLook
 * then picks the tint or sprite; Tick calls it again when the answer changes without an event.
 * Toggle and Slider funnel their changes through SetIsOn and SetValue, which update the visuals
 * before raising OnValueChanged.
 */
#include "engine/UI/Selectable.h"

#include <algorithm>
#include <cmath>

#include <vector>

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/DrawOrder.h"

namespace Engine::UI {

// Walks from the node to the root. Disabled groups are skipped, the first enabled one that is not
// interactable refuses, and one with IgnoreParentGroups ends the walk with a yes. A group that is
// both not interactable and ignoring its parents still refuses, because Interactable is tested
// first.
bool GroupsAllowInteraction(const Scene::Node& node) {
    for (const Scene::Node* n = &node; n != nullptr; n = n->Parent()) {
        // The kind bits let nodes without a canvas group skip the component lookup.
        if ((n->ComponentKinds() & Scene::KIND_CANVAS_GROUP) == 0) continue;
        for (const auto* g : n->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!g->Interactable) return false;
            if (g->IgnoreParentGroups) return true;
        }
    }
    return true;
}

float GroupsAlpha(const Scene::Node& node) {
    // Parent links lead only upward, so the chain is collected first and then read backwards, from
    // root to node.
    std::vector<const Scene::Node*> chain;
    for (const Scene::Node* n = &node; n != nullptr; n = n->Parent()) chain.push_back(n);
    float alpha = 1.0F;
    bool blocks = true;
    // From the top down, as drawing applies them.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (((*it)->ComponentKinds() & Scene::KIND_CANVAS_GROUP) == 0) continue;
        for (const auto* g : (*it)->GetComponents<CanvasGroup>()) ApplyGroup(*g, alpha, blocks);
    }
    return alpha;
}

// ---------------------------------------------------------------- Selectable

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // A press held at this moment is dropped, so the control does not look pressed when it becomes
    // interactable again.
    if (!interactable) _pressed = false;
    UpdateLook();
}

bool Selectable::IsInteractable() const { return _interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetNode()); }

Graphic* Selectable::Target() const {
    if (Graphic* g = TargetGraphic.Get()) return g;
    return GetNode().GetComponent<Graphic>();
}

void Selectable::Tick(float /*deltaTime*/) {
    // A group above can change without telling this control, so the answer is compared with the
    // one last drawn, and the graphic is touched only when they differ.
    if (IsInteractable() != _lookInteractable) UpdateLook();
}

void Selectable::UpdateLook() {
    // Stored before the target check, so a control without a graphic does not call UpdateLook
    // again on every tick.
    _lookInteractable = IsInteractable();
    Graphic* target = Target();
    if (target == nullptr) return;
    const bool disabled = !_lookInteractable;
    if (Transition == SelectionTransition::ColorTint) {
        // Disabled wins over pressed, here and in the sprite branch.
        target->StateTint = disabled ? DisabledColor : (_pressed ? PressedColor : NormalColor);
    } else if (Transition == SelectionTransition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(target)) {
            image->OverrideSpriteKey = disabled ? DisabledSprite : (_pressed ? PressedSprite : std::string());
        }
    }
}

void Selectable::OnDisable() {
    _pressed = false;
    UpdateLook();
}

void Selectable::OnPointerDown(Input::PointerEventData& /*e*/) {
    if (!IsInteractable()) return;
    _pressed = true;
    UpdateLook();
}

void Selectable::OnPointerUp(Input::PointerEventData& /*e*/) {
    // Not gated by IsInteractable: a control that was switched off while held must still lose its
    // pressed state.
    _pressed = false;
    UpdateLook();
}

// ---------------------------------------------------------------- Button

void Button::OnPointerClick(Input::PointerEventData& /*e*/) { Press(); }

void Button::Press() {
    if (!IsInteractable()) return;
    OnClick.Raise();
}

// ---------------------------------------------------------------- Toggle

void Toggle::SetIsOn(bool on, bool notify) {
    // Compared before the assignment. The checkmark is set even when nothing changed, but the
    // event is raised only for a real change.
    const bool changed = on != _isOn;
    _isOn = on;
    if (Scene::Node* mark = Checkmark.Get()) mark->SetActive(on);
    if (changed && notify) OnValueChanged.Raise(on);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (Scene::Node* mark = Checkmark.Get()) mark->SetActive(_isOn);
}

void Toggle::OnPointerClick(Input::PointerEventData& /*e*/) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

// ---------------------------------------------------------------- Slider

void Slider::SetRange(float min, float max) {
    _min = min;
    // A reversed range collapses to its minimum, since std::clamp needs its low bound not above
    // the high one: SetRange(5, 2) gives 5..5. The current value is then fitted to the new range
    // without raising the event.
    _max = max < min ? min : max;
    SetValue(_value, false);
}

void Slider::SetValue(float value, bool notify) {
    float v = std::clamp(value, _min, _max);
    if (WholeNumbers) v = std::round(v);
    const bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Raise(v);
}

// An empty range yields 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0F; }

// With a range of 10..30, t 0.25 sets 15. The notify default applies, so a change raises
// OnValueChanged.
void Slider::SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * std::clamp(t, 0.0F, 1.0F)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal = Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft;
    const bool reversed = Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    if (Scene::Node* fill = FillRect.Get()) {
        Vec2 min{0.0F, 0.0F};
        Vec2 max{1.0F, 1.0F};
        // References to the anchor pair of the sliding axis; the other axis keeps 0..1. At t 0.3
        // the fill spans 0..0.3, or 0.7..1 when reversed.
        float& lo = horizontal ? min.X : min.Y;
        float& hi = horizontal ? max.X : max.Y;
        if (reversed) {
            lo = 1.0F - t;
        } else {
            hi = t;
        }
        fill->SetAnchors(min, max);
    }
    if (Scene::Node* handle = HandleRect.Get()) {
        const float at = reversed ? 1.0F - t : t;
        Vec2 min{0.0F, 0.0F};
        Vec2 max{1.0F, 1.0F};
        if (horizontal) {
            // Equal anchors pin the handle to one point along the sliding axis, while it still
            // spans the other.
            min.X = max.X = at;
        } else {
            min.Y = max.Y = at;
        }
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const Input::PointerEventData& e) {
    if (!IsInteractable()) return;
    // The pointer in the slider's local space, through the canvas it is drawn on.
    const Vec2 local = ScreenToLocal(GetNode(), e.Position);
    const RectF r = GetNode().LocalRect();
    const bool horizontal = Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft;
    const bool reversed = Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    // The rect's own origin is subtracted, so with X -50 and width 200 a local x of 0 gives 0.25,
    // or 0.75 when reversed. A rect without size counts as 0 before the reversal. Positions beyond
    // the ends are clamped by SetNormalizedValue.
    float t = horizontal ? (r.Width > 0.0F ? (local.X - r.X) / r.Width : 0.0F)
                         : (r.Height > 0.0F ? (local.Y - r.Y) / r.Height : 0.0F);
    if (reversed) t = 1.0F - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(Input::PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

// Nothing to do here: the press has already set the value and OnDrag follows the pointer from
// there.
void Slider::OnBeginDrag(Input::PointerEventData& /*e*/) {}

void Slider::OnDrag(Input::PointerEventData& e) { SetFromPointer(e); }

}  // namespace Engine::UI
