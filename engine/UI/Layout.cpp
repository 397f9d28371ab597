/*
 * Computes sizes for nodes and places children in rows, columns and grids. Size queries run down
 * the tree, since a group's minimum or preferred size is built from its children's, while
 * placement runs from parent to child in RebuildAxis. The x axis is finished for the whole tree
 * before y starts, because wrapped text and flexible grids derive their height from the width
 * already set. Results are stored only in the nodes' anchors, size deltas and anchored positions.
 */
#include "engine/UI/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/UI/Graphic.h"

namespace Engine::UI {

// ---------------------------------------------------------------- LayoutUtility

namespace LayoutUtility {
namespace {
// Layout groups ask this of every child on both axes; most children carry neither.
const LayoutElement* Element(const Scene::Node& node) {
    // The kind bits are a cheap filter ahead of the component lookup. A disabled element counts as
    // absent, so its IgnoreLayout and its sizes have no effect.
    if ((node.ComponentKinds() & Scene::KIND_LAYOUT_ELEMENT) == 0) return nullptr;
    const auto* e = node.GetComponent<LayoutElement>();
    return e != nullptr && e->Enabled() ? e : nullptr;
}
const LayoutGroup* Group(const Scene::Node& node) {
    if ((node.ComponentKinds() & Scene::KIND_LAYOUT_CONTROLLER) == 0) return nullptr;
    // The lookup can still find nothing with the bit set, as a controller need not be a group.
    const auto* g = node.GetComponent<LayoutGroup>();
    return g != nullptr && g->Enabled() ? g : nullptr;
}
float GraphicSize(const Scene::Node& node, int axis) {
    // -1 means that no enabled graphic has a native size; with several graphics the largest wins.
    float best = -1.0F;
    if ((node.ComponentKinds() & Scene::KIND_GRAPHIC) == 0) return best;
    for (const auto* g : node.GetComponents<Graphic>()) {
        if (!g->Enabled()) continue;
        best = std::max(best, axis == 0 ? g->PreferredWidth() : g->PreferredHeight());
    }
    return best;
}
}  // namespace

bool IgnoresLayout(const Scene::Node& node) {
    const auto* e = Element(node);
    return e != nullptr && e->IgnoreLayout;
}

// A value of zero or more on the element replaces the group's result, even when it is smaller.
// Negative values mean unset.
float GetMinSize(const Scene::Node& node, int axis) {
    float v = 0.0F;
    if (const auto* g = Group(node)) v = g->CalculateMin(axis);
    if (const auto* e = Element(node)) {
        const float set = axis == 0 ? e->MinWidth : e->MinHeight;
        if (set >= 0.0F) v = set;
    }
    return v;
}

// Takes the larger of graphic and group, lets the element replace it, then raises the result to
// the minimum. Graphic 64, group 100 and element 80 give 80, or 90 if the minimum is 90.
float GetPreferredSize(const Scene::Node& node, int axis) {
    float v = std::max(0.0F, GraphicSize(node, axis));
    if (const auto* g = Group(node)) v = std::max(v, g->CalculatePreferred(axis));
    if (const auto* e = Element(node)) {
        const float set = axis == 0 ? e->PreferredWidth : e->PreferredHeight;
        if (set >= 0.0F) v = set;
    }
    return std::max(v, GetMinSize(node, axis));
}

// Only the node's own element supplies a weight; a nested group does not pass its children's
// weights up.
float GetFlexibleSize(const Scene::Node& node, int axis) {
    if (const auto* e = Element(node)) {
        const float set = axis == 0 ? e->FlexibleWidth : e->FlexibleHeight;
        if (set >= 0.0F) return set;
    }
    return 0.0F;
}
}  // namespace LayoutUtility

// ---------------------------------------------------------------- LayoutGroup

std::vector<Scene::Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Scene::Node*> out;
    for (const auto& child : GetNode().Children()) {
        // Children left out here keep their place and take up neither room nor spacing.
        if (child->ActiveSelf() && !child->IsDestroyed() && child->IsRect() && !LayoutUtility::IgnoresLayout(*child)) {
            out.push_back(child.get());
        }
    }
    return out;
}

// pos counts from the left or top padding edge's parent corner, in the direction of reading.
// Without setSize the size argument is ignored and the child's SizeDelta is used. Values for the
// other axis are written back as they were read, so the two axis passes do not disturb each other.
void LayoutGroup::SetChildAlongAxis(Scene::Node& child, int axis, float pos, float size, bool setSize) {
    // Anchored to the group's top-left corner, so positions count from there.
    Vec2 amin = child.AnchorMin();
    Vec2 amax = child.AnchorMax();
    Vec2 ap = child.AnchoredPosition();
    Vec2 sd = child.SizeDelta();
    const Vec2 pivot = child.Pivot();
    if (axis == 0) {
        // With both anchors on the same edge, SizeDelta is the size itself.
        amin.X = amax.X = 0.0F;
        if (setSize) sd.X = size;
        ap.X = pos + sd.X * pivot.X;
    } else {
        amin.Y = amax.Y = 1.0F;
        if (setSize) sd.Y = size;
        // Local y points up, so moving down is negative, and the pivot's distance from the child's
        // top is added. pos 10, height 40 and pivot 0.5 give -30.
        ap.Y = -pos - sd.Y * (1.0F - pivot.Y);
    }
    child.SetAnchors(amin, amax);
    child.SetSizeDelta(sd);
    child.SetAnchoredPosition(ap);
}

// Relies on ChildAlignment being numbered row by row in a 3x3 table. Value 5 gives 5 % 3 = 2, so
// 1.0 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int i = static_cast<int>(ChildAlignment);
    if (axis == 0) return static_cast<float>(i % 3) * 0.5F;
    return static_cast<float>(i / 3) * 0.5F;
}

// ---------------------------------------------------------------- Horizontal / vertical

float HorizontalOrVerticalLayoutGroup::Calculate(int axis, bool preferred) const {
    // True when the axis is the one the children are stacked on. Sizes are summed along it, while
    // across it the largest child decides.
    const bool along = (axis == 1) == _vertical;
    const float pad = axis == 0 ? Padding.Left + Padding.Right : Padding.Top + Padding.Bottom;
    const bool controls = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const auto children = LayoutChildren();
    float total = 0.0F;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Scene::Node& c = *children[i];
        float size = 0.0F;
        if (controls) {
            size = preferred ? LayoutUtility::GetPreferredSize(c, axis) : LayoutUtility::GetMinSize(c, axis);
        } else {
            size = axis == 0 ? c.SizeDelta().X : c.SizeDelta().Y;
        }
        if (along) {
            // Spacing goes between children only. Sizes 30 and 50 with spacing 10 and padding 5 on
            // both sides give 100 along the axis and 60 across it.
            total += size + (i > 0 ? Spacing : 0.0F);
        } else {
            total = std::max(total, size);
        }
    }
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::SetAxis(int axis) {
    const bool along = (axis == 1) == _vertical;
    const bool controls = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const bool expand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    const Vec2 own = GetNode().Size();
    const float space = axis == 0 ? own.X : own.Y;
    const float start = axis == 0 ? Padding.Left : Padding.Top;
    const float inner = space - (axis == 0 ? Padding.Left + Padding.Right : Padding.Top + Padding.Bottom);
    const float align = AlignmentOnAxis(axis);
    auto children = LayoutChildren();
    // Only placement is reversed; the sums and maxima in Calculate do not depend on order.
    if (ReverseArrangement) std::reverse(children.begin(), children.end());

    auto sizeOf = [&](const Scene::Node& c) {
        if (controls) return LayoutUtility::GetPreferredSize(c, axis);
        return axis == 0 ? c.SizeDelta().X : c.SizeDelta().Y;
    };
    if (!along) {
        for (Scene::Node* c : children) {
            float size = sizeOf(*c);
            // Expanding fills the inner space but does not shrink a child that is already larger.
            // Such a child overflows according to the alignment: inner 100, size 120 and align 0.5
            // shift it by -10.
            if (controls && expand) size = std::max(size, inner);
            const float pos = start + (inner - size) * align;
            SetChildAlongAxis(*c, axis, pos, size, controls);
        }
        return;
    }
    float total = 0.0F;
    float flexible = 0.0F;
    std::vector<float> sizes;
    sizes.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float size = sizeOf(*children[i]);
        sizes.push_back(size);
        total += size + (i > 0 ? Spacing : 0.0F);
        float flex = controls ? LayoutUtility::GetFlexibleSize(*children[i], axis) : 0.0F;
        // Force expand gives a weight of at least 1, so children without a flexible size share in
        // the free space too.
        if (controls && expand) flex = std::max(flex, 1.0F);
        flexible += flex;
    }
    float extra = inner - total;
    float pos = start;
    // A positive weight implies size control, since flex stays 0 without it. Free space of 100
    // with weights 1 and 3 adds 25 and 75.
    if (flexible > 0.0F && extra > 0.0F) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            // The weights must be worked out as in the first loop, or the shares no longer add up
            // to extra.
            float flex = LayoutUtility::GetFlexibleSize(*children[i], axis);
            if (expand) flex = std::max(flex, 1.0F);
            sizes[i] += extra * flex / flexible;
        }
        // The space is used up, so the alignment offset below becomes zero.
        extra = 0.0F;
    } else if (!controls && expand && !children.empty() && extra > 0.0F) {
        // Without size control, expanding spreads the free space between the children.
        const float share = extra / static_cast<float>(children.size());
        // Each child gets a slot of its own size plus the share and is aligned inside it. With 60
        // free for three children the share is 20, and align 0.5 moves each by 10.
        for (std::size_t i = 0; i < children.size(); ++i) {
            SetChildAlongAxis(*children[i], axis, pos + share * align, sizes[i], false);
            pos += sizes[i] + share + Spacing;
        }
        return;
    }
    // When the children do not fit, extra is negative and is clamped, so they start at the padding
    // edge and run over the far end. They are not squeezed towards their minimum sizes.
    pos += std::max(0.0F, extra) * align;
    for (std::size_t i = 0; i < children.size(); ++i) {
        SetChildAlongAxis(*children[i], axis, pos, sizes[i], controls);
        pos += sizes[i] + Spacing;
    }
}

// ---------------------------------------------------------------- Grid

void GridLayoutGroup::Counts(int n, int& columns, int& rows) const {
    // Returning early for no children also keeps the clamp below valid, which needs n to be at
    // least 1.
    if (n <= 0) {
        columns = rows = 0;
        return;
    }
    const int count = std::max(1, ConstraintCount);
    if (Constraint == GridConstraint::FixedColumnCount) {
        columns = std::min(count, n);
        // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = (n + count - 1) / count;
    } else if (Constraint == GridConstraint::FixedRowCount) {
        rows = std::min(count, n);
        columns = (n + count - 1) / count;
    } else {
        const float width = GetNode().Size().X - Padding.Left - Padding.Right;
        // n cells have n - 1 gaps, so one gap is added before dividing. Width 320 with cells of
        // 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding error from
        // losing an exactly fitting column, and the clamp leaves one column even when a cell is
        // too wide.
        const int fit = static_cast<int>(std::floor((width + Spacing.X + 0.001F) / (CellSize.X + Spacing.X)));
        columns = std::clamp(fit, 1, n);
        rows = (n + columns - 1) / columns;
    }
}

// In the flexible case the counts come from the node's current width, so the preferred height is
// right only once the width is set.
float GridLayoutGroup::CalculatePreferred(int axis) const {
    int columns = 0;
    int rows = 0;
    Counts(static_cast<int>(LayoutChildren().size()), columns, rows);
    if (axis == 0) {
        return Padding.Left + Padding.Right + static_cast<float>(columns) * CellSize.X +
               static_cast<float>(std::max(0, columns - 1)) * Spacing.X;
    }
    return Padding.Top + Padding.Bottom + static_cast<float>(rows) * CellSize.Y +
           static_cast<float>(std::max(0, rows - 1)) * Spacing.Y;
}

void GridLayoutGroup::SetAxis(int axis) {
    const auto children = LayoutChildren();
    int columns = 0;
    int rows = 0;
    Counts(static_cast<int>(children.size()), columns, rows);
    const Vec2 own = GetNode().Size();
    const float used = axis == 0 ? static_cast<float>(columns) * CellSize.X + static_cast<float>(std::max(0, columns - 1)) * Spacing.X
                                 : static_cast<float>(rows) * CellSize.Y + static_cast<float>(std::max(0, rows - 1)) * Spacing.Y;
    const float inner = axis == 0 ? own.X - Padding.Left - Padding.Right : own.Y - Padding.Top - Padding.Bottom;
    // The used cells are aligned as one block; if they overflow, the block stays at the padding
    // edge.
    const float start = (axis == 0 ? Padding.Left : Padding.Top) + std::max(0.0F, inner - used) * AlignmentOnAxis(axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        // A fixed row count fills column by column, the other modes row by row. With 5 children in
        // 2 rows, index 3 lands in column 1, row 1. The divisors are at least 1 whenever this loop
        // runs.
        const int column = Constraint == GridConstraint::FixedRowCount ? index / rows : index % columns;
        const int row = Constraint == GridConstraint::FixedRowCount ? index % rows : index / columns;
        const float cell = axis == 0 ? CellSize.X : CellSize.Y;
        const float gap = axis == 0 ? Spacing.X : Spacing.Y;
        const int k = axis == 0 ? column : row;
        // Cells set the child's size regardless of its own preferred size.
        SetChildAlongAxis(*children[i], axis, start + static_cast<float>(k) * (cell + gap), cell, true);
    }
}

// ---------------------------------------------------------------- ContentSizeFitter

void ContentSizeFitter::Fit(int axis) {
    // Sizes the node itself from its contents, one axis at a time; an unconstrained axis is left
    // untouched.
    const FitMode mode = axis == 0 ? HorizontalFit : VerticalFit;
    if (mode == FitMode::Unconstrained) return;
    Scene::Node& node = GetNode();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(node, axis) : LayoutUtility::GetPreferredSize(node, axis);
    node.SetSizeWithCurrentAnchors(axis, size);
}

namespace {
void RebuildAxis(Scene::Node& node, int axis) {
    // An inactive or destroyed node ends the walk for its whole subtree.
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    if ((node.ComponentKinds() & Scene::KIND_LAYOUT_CONTROLLER) != 0) {
        // Controllers that size their own node run first, so those that arrange children in the
        // second pass see the final size.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& c : node.Components()) {
                auto* controller = dynamic_cast<Scene::ILayoutController*>(c.get());
                if (controller == nullptr || !c->Enabled() || controller->IsSelfController() != (pass == 0)) continue;
                if (axis == 0) {
                    controller->SetLayoutHorizontal();
                } else {
                    controller->SetLayoutVertical();
                }
            }
        }
    }
    // Children come after their parent because a group may just have given them the size they lay
    // out within. Children that the group ignored are visited as well.
    for (const auto& child : node.Children()) RebuildAxis(*child, axis);
}
}  // namespace

// The order of the axes matters: heights measured before the widths are set would use stale line
// wraps and column counts.
void ForceRebuildLayoutImmediate(Scene::Node& root) {
    RebuildAxis(root, 0);
    RebuildAxis(root, 1);
}

}  // namespace Engine::UI
