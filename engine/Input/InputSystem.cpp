/*
 * Keeps a state for each pointer id and turns raw samples into handler calls on scene nodes. A
 * sample is flipped to a bottom-left origin, stored in its pointer's state and passed to Down,
 * Move or Up, which raycast for a target and search upwards from it for a handler. Down records
 * the nodes that take the press and the drag, and the later Move and Up calls work from that
 * record. Since handlers may destroy nodes, the recorded nodes are looked up again through Live()
 * between calls.
 */
#include "engine/Input/InputSystem.h"

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/DrawOrder.h"

namespace Engine::Input {
namespace {

// Calls H's handler on the node (or above it) when the node still lives.
template <typename H, typename Call>
Scene::Node* Send(Scene::Node* node, Call&& call) {
    // The result is the node whose component was called, which may be an ancestor of the one
    // passed in, or null when nothing took the event.
    if (node == nullptr || node->IsDestroyed()) return nullptr;
    Scene::Node* owner = nullptr;
    H* handler = FindHandler<H>(node, &owner);
    if (handler == nullptr) return nullptr;
    call(*handler);
    return owner;
}

// Runs the same upward search as Send but calls nothing; it tells who would take an event.
template <typename H>
Scene::Node* HandlerNode(Scene::Node* node) {
    Scene::Node* owner = nullptr;
    if (node != nullptr && FindHandler<H>(node, &owner) != nullptr) return owner;
    return nullptr;
}

}  // namespace

InputSystem::PointerState& InputSystem::StateOf(std::int64_t id) {
    // The first sample of an id creates its state here. Map references stay valid when other ids
    // are added, so callers can hold on to this one.
    auto& s = _pointers[id];
    s.Data.PointerId = id;
    return s;
}

bool InputSystem::IsPointerDown(std::int64_t pointerId) const {
    const auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.Pressed;
}

void InputSystem::Process(const Platform::PlatformEvents& events) {
    // Focus loss is handled first, so that samples from the same batch start from released
    // pointers.
    if (events.FocusLost) CancelAll();
    for (const auto& sample : events.Pointers) ProcessPointer(sample);
    for (const auto key : events.Keys) ProcessKey(key);
}

void InputSystem::ProcessKey(Platform::KeyCode key) {
    if (key == Platform::KeyCode::Back) OnBack.Raise();
}

void InputSystem::CancelAll() {
    for (auto& [id, s] : _pointers) {
        // A cancelled press still sends pointer-up, and end-drag if a drag was running, but
        // neither click nor drop.
        if (s.Pressed) Up(s, true);
    }
    _pointers.clear();
}

Scene::Node* InputSystem::Hit(PointerState& s, Vec2 screen) {
    const UI::RaycastHit hit = UI::Raycast(*_scenes, screen);
    // PointerCurrent records the raw hit even when the group check below refuses it, so it can be
    // set while the method returns null.
    s.Data.PointerCurrent = Scene::NodeRef(hit.HitNode);
    s.Data.EventCamera = hit.EventCamera;
    if (hit.HitNode == nullptr) return nullptr;
    // A target under a group that is not interactable swallows the pointer.
    if (!UI::GroupsAllowInteraction(*hit.HitNode)) return nullptr;
    return hit.HitNode;
}

void InputSystem::ProcessPointer(const Platform::PointerSample& sample) {
    const float height = _scenes->ScreenSize().Y;
    // With a screen 1920 high, a sample at Y 100 from the top becomes 1820 from the bottom.
    const Vec2 screen{sample.X, height - sample.Y};
    PointerState& s = StateOf(sample.PointerId);
    // Delta needs the old position, so it is computed before Position is overwritten.
    s.Data.Delta = screen - s.Data.Position;
    s.Data.Position = screen;
    s.Data.Used = false;
    switch (sample.What) {
        case Platform::PointerSample::Kind::Down:
            if (s.Pressed) Up(s, true);  // a lost release
            // A new touch may land far from the pointer's last position, so a press reports no
            // movement.
            s.Data.Delta = {};
            Down(s);
            break;
        case Platform::PointerSample::Kind::Move:
            Move(s);
            break;
        case Platform::PointerSample::Kind::Up:
            // A release without a press, for example after CancelAll, sends no up or click.
            if (s.Pressed) Up(s, false);
            break;
        case Platform::PointerSample::Kind::Cancel:
            if (s.Pressed) Up(s, true);
            break;
    }
    // Touches end with their release; the mouse (pointer 0) keeps hovering.
    if (sample.PointerId != 0 &&
        (sample.What == Platform::PointerSample::Kind::Up || sample.What == Platform::PointerSample::Kind::Cancel)) {
        // The exit event must precede the erase, because s refers to the entry being removed.
        UpdateHover(s, nullptr);
        _pointers.erase(sample.PointerId);
    }
}

void InputSystem::UpdateHover(PointerState& s, Scene::Node* target) {
    Scene::Node* previous = s.Hovered.Live();
    if (previous == target) return;
    if (previous != nullptr) Send<IPointerExitHandler>(previous, [&](IPointerExitHandler& h) { h.OnPointerExit(s.Data); });
    // Hovered changes between the two events: exit runs with the old node still recorded, enter
    // with the new one.
    s.Hovered = Scene::NodeRef(target);
    if (target != nullptr) Send<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.Data); });
}

void InputSystem::Down(PointerState& s) {
    PointerEventData& d = s.Data;
    d.PressPosition = d.Position;
    d.Dragging = false;
    // Clearing the previous press before the raycast means that a press on nothing leaves nothing
    // to click or drag.
    d.PointerPress = {};
    d.PointerDrag = {};
    s.Pressed = true;
    Scene::Node* target = Hit(s, d.Position);
    UpdateHover(s, target);
    d.PointerEnter = Scene::NodeRef(target);
    if (target == nullptr) return;
    Scene::Node* pressed = Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // The click goes to the press handler's node, or to a click handler when none took the press.
    Scene::Node* clicker = HandlerNode<IPointerClickHandler>(target);
    if (pressed == nullptr) pressed = clicker;
    // A node that handles only the release is still remembered, so that Up can reach it.
    if (pressed == nullptr) pressed = HandlerNode<IPointerUpHandler>(target);
    d.PointerPress = Scene::NodeRef(pressed);
    d.EligibleForClick = clicker != nullptr;
    // The drag node is chosen at press time and keeps the drag even when the pointer leaves it.
    d.PointerDrag = Scene::NodeRef(HandlerNode<IDragHandler>(target));
}

void InputSystem::Move(PointerState& s) {
    PointerEventData& d = s.Data;
    Scene::Node* target = Hit(s, d.Position);
    UpdateHover(s, target);
    d.PointerEnter = Scene::NodeRef(target);
    if (target != nullptr) Send<IPointerMoveHandler>(target, [&](IPointerMoveHandler& h) { h.OnPointerMove(d); });
    if (!s.Pressed) return;
    Scene::Node* dragNode = d.PointerDrag.Live();
    if (dragNode == nullptr) return;
    if (!d.Dragging) {
        // The distance is measured straight from the press point, not along the path. With the
        // default threshold 9.9 pixels is still a press and exactly 10 starts the drag.
        if ((d.Position - d.PressPosition).Length() < DragThreshold) return;
        d.Dragging = true;
        d.EligibleForClick = false;  // a drag is no click
        Send<IBeginDragHandler>(dragNode, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // The begin handler may have destroyed the drag node, so it is looked up again before use.
        dragNode = d.PointerDrag.Live();
        if (dragNode == nullptr) return;
    }
    // The move that crosses the threshold sends begin-drag and then this first drag event.
    Send<IDragHandler>(dragNode, [&](IDragHandler& h) { h.OnDrag(d); });
}

void InputSystem::Up(PointerState& s, bool cancelled) {
    PointerEventData& d = s.Data;
    // Cleared before any handler runs, so IsPointerDown() is already false during the release
    // events.
    s.Pressed = false;
    // Without a target a cancel can produce neither click nor drop.
    Scene::Node* target = cancelled ? nullptr : Hit(s, d.Position);
    d.PointerEnter = Scene::NodeRef(target);
    Scene::Node* pressed = d.PointerPress.Live();
    if (pressed != nullptr) Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Click when released over the node that took the press.
    pressed = d.PointerPress.Live();
    // The nearest click handler above the release point must be the press node itself. If a child
    // took the press and only its parent handles clicks, the two differ and no click is sent.
    if (!cancelled && pressed != nullptr && d.EligibleForClick && target != nullptr &&
        HandlerNode<IPointerClickHandler>(target) == pressed) {
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.Dragging) {
        // Drop comes before end-drag, so the receiving node acts while the drag is still recorded
        // in the event data.
        if (!cancelled && target != nullptr) Send<IDropHandler>(target, [&](IDropHandler& h) { h.OnDrop(d); });
        if (Scene::Node* dragNode = d.PointerDrag.Live()) {
            Send<IEndDragHandler>(dragNode, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        }
    }
    d.Dragging = false;
    d.EligibleForClick = false;
    d.PointerPress = {};
    d.PointerDrag = {};
}

}  // namespace Engine::Input
