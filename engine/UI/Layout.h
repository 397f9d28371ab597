#pragma once

#include "engine/Scene/LayoutController.h"
#include "engine/Scene/Node.h"

namespace Engine::UI {

using Scene::Vec2;

struct RectPadding {
    float Left = 0.0F;
    float Right = 0.0F;
    float Top = 0.0F;
    float Bottom = 0.0F;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Overrides what layout reads of a node; negative values are "not set".
class LayoutElement : public Scene::Component {
public:
    LayoutElement() { AddKinds(Scene::KIND_LAYOUT_ELEMENT); }
    bool IgnoreLayout = false;
    float MinWidth = -1.0F;
    float MinHeight = -1.0F;
    float PreferredWidth = -1.0F;
    float PreferredHeight = -1.0F;
    float FlexibleWidth = -1.0F;
    float FlexibleHeight = -1.0F;
};

// Sizes of a node for layout on an axis (0 x, 1 y): the largest of its
// graphics' native sizes, a layout group's computed size, and its
// LayoutElement's overrides.
namespace LayoutUtility {
float GetMinSize(const Scene::Node& node, int axis);
float GetPreferredSize(const Scene::Node& node, int axis);
float GetFlexibleSize(const Scene::Node& node, int axis);
bool IgnoresLayout(const Scene::Node& node);
}  // namespace LayoutUtility

// Places the active children that do not ignore layout.
class LayoutGroup : public Scene::Component, public Scene::ILayoutController {
public:
    LayoutGroup() { AddKinds(Scene::KIND_LAYOUT_CONTROLLER); }
    RectPadding Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    // What the group needs on an axis for its children.
    virtual float CalculateMin(int axis) const = 0;
    virtual float CalculatePreferred(int axis) const = 0;
    virtual float CalculateFlexible(int /*axis*/) const { return -1.0F; }

protected:
    std::vector<Scene::Node*> LayoutChildren() const;
    // Puts a child's rectangle at pos (from the top-left of the group, y down) on an axis.
    static void SetChildAlongAxis(Scene::Node& child, int axis, float pos, float size, bool setSize);
    float AlignmentOnAxis(int axis) const;  // 0 start (left/top) .. 1 end
};

// A row (horizontal) or a column (vertical) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    float Spacing = 0.0F;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;
    bool ReverseArrangement = false;

    float CalculateMin(int axis) const override { return Calculate(axis, false); }
    float CalculatePreferred(int axis) const override { return Calculate(axis, true); }
    void SetLayoutHorizontal() override { SetAxis(0); }
    void SetLayoutVertical() override { SetAxis(1); }

private:
    float Calculate(int axis, bool preferred) const;
    void SetAxis(int axis);
    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Fixed-size cells filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 CellSize{100.0F, 100.0F};
    Vec2 Spacing{};
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    float CalculateMin(int axis) const override { return CalculatePreferred(axis); }
    float CalculatePreferred(int axis) const override;
    void SetLayoutHorizontal() override { SetAxis(0); }
    void SetLayoutVertical() override { SetAxis(1); }

private:
    void Counts(int childCount, int& columns, int& rows) const;
    void SetAxis(int axis);
};

// Sizes its own rectangle to its content on each axis.
class ContentSizeFitter : public Scene::Component, public Scene::ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    ContentSizeFitter() { AddKinds(Scene::KIND_LAYOUT_CONTROLLER); }
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }

private:
    void Fit(int axis);
};

// Runs the layout controllers of one subtree now (code that reads sizes
// right after changing content).
void ForceRebuildLayoutImmediate(Scene::Node& root);

}  // namespace Engine::UI
