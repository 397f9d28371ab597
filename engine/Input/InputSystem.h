#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Input/PointerEvents.h"
#include "engine/Platform/PlatformEvents.h"
#include "engine/Reactive/Event.h"
#include "engine/Scene/SceneManager.h"

namespace Engine::Input {

// Turns the window's pointer samples (output pixels, top-left origin) into
// pointer events on the top-most raycast target in draw order: down, up,
// click, move, enter and exit, begin drag, drag, end drag and drop. A target
// under a canvas group that is not interactable swallows the event; a
// blocker (any raycast target without handlers) stops it. Handlers of nodes
// destroyed meanwhile are never called.
class InputSystem {
public:
    explicit InputSystem(Scene::SceneManager& scenes) : _scenes(&scenes) {}

    // Pixels a press must move before it becomes a drag.
    float DragThreshold = 10.0F;
    // Raised for KeyCode::Back.
    Reactive::Event<> OnBack;

    void Process(const Platform::PlatformEvents& events);
    void ProcessPointer(const Platform::PointerSample& sample);
    void ProcessKey(Platform::KeyCode key);
    // Ends every pointer as a cancel (focus lost).
    void CancelAll();

    bool IsPointerDown(std::int64_t pointerId) const;
    std::size_t ActivePointers() const { return _pointers.size(); }

private:
    struct PointerState {
        PointerEventData Data;
        Scene::NodeRef Hovered;
        bool Pressed = false;
    };
    PointerState& StateOf(std::int64_t id);
    void Down(PointerState& s);
    void Move(PointerState& s);
    void Up(PointerState& s, bool cancelled);
    void UpdateHover(PointerState& s, Scene::Node* target);
    Scene::Node* Hit(PointerState& s, Vec2 screen);

    Scene::SceneManager* _scenes;
    std::map<std::int64_t, PointerState> _pointers;
};

}  // namespace Engine::Input
