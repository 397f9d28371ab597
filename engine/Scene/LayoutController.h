#pragma once

namespace Engine::Scene {

// Driven by the layout pass, top-down, horizontal for the whole tree first,
// then vertical. Self controllers (fitters) run on a node before the groups
// that place its children. Components implementing it add KIND_LAYOUT_CONTROLLER.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool IsSelfController() const { return false; }
};

}  // namespace Engine::Scene
