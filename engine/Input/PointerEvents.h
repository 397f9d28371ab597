#pragma once

#include <cstdint>

#include "engine/Scene/Camera.h"
#include "engine/Scene/Node.h"

namespace Engine::Input {

using Scene::Vec2;

// One pointer's event. Positions are output pixels with the origin
// bottom-left (y up), the convention a camera's ScreenToWorldPoint takes.
struct PointerEventData {
    std::int64_t PointerId = 0;
    Vec2 Position;
    Vec2 Delta;          // since the previous event of this pointer
    Vec2 PressPosition;  // where it went down
    Scene::NodeRef PointerPress;    // the node that took the press (down or click handler)
    Scene::NodeRef PointerDrag;     // the node that takes the drag
    Scene::NodeRef PointerCurrent;  // the top-most raycast target under the pointer now
    Scene::NodeRef PointerEnter;    // the handler under the pointer: drop target during a drag
    bool Dragging = false;
    bool EligibleForClick = false;
    Scene::Camera* EventCamera = nullptr;  // the camera of the canvas hit (none for overlay)
    bool Used = false;
    void Use() { Used = true; }
};

// Handlers are components; the event goes to the first active and enabled
// handler on the hit node or above it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerMoveHandler {
public:
    virtual ~IPointerMoveHandler() = default;
    virtual void OnPointerMove(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

// The first node from `node` up whose active, enabled component implements H.
template <typename H>
H* FindHandler(Scene::Node* node, Scene::Node** owner = nullptr) {
    for (Scene::Node* n = node; n != nullptr; n = n->Parent()) {
        if (n->IsDestroyed()) return nullptr;
        for (const auto& c : n->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) {
                if (owner != nullptr) *owner = n;
                return h;
            }
        }
    }
    return nullptr;
}

}  // namespace Engine::Input
