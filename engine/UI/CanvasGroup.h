#pragma once

#include "engine/Scene/Node.h"

namespace Engine::UI {

// Fades and gates a subtree: alphas of nested groups multiply; a group that
// is not interactable makes the selectables below it ignore input and stops
// pointer events there; one that does not block raycasts lets the pointer
// through to what is drawn below.
class CanvasGroup : public Scene::Component {
public:
    CanvasGroup() { AddKinds(Scene::KIND_CANVAS_GROUP); }
    float Alpha = 1.0F;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;
};

// Clips the drawing and the hit testing of its subtree to its rectangle.
class RectMask2D : public Scene::Component {
public:
    RectMask2D() { AddKinds(Scene::KIND_CLIP); }
};

// False when a canvas group on the node or above it is not interactable.
bool GroupsAllowInteraction(const Scene::Node& node);

// One group's share of a subtree's alpha and raycast blocking, applied below what the groups
// above it gave; a disabled group changes nothing.
inline void ApplyGroup(const CanvasGroup& group, float& alpha, bool& blocks) {
    if (!group.Enabled()) return;
    if (group.IgnoreParentGroups) {
        alpha = group.Alpha;
        blocks = group.BlocksRaycasts;
    } else {
        alpha *= group.Alpha;
        blocks = blocks && group.BlocksRaycasts;
    }
}

// The alpha the canvas groups on the node and above it give its subtree.
float GroupsAlpha(const Scene::Node& node);

}  // namespace Engine::UI
